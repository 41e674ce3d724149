#pragma once

#include <wx/string.h>

// The folder where layouts live: the documents folder plus "Sorvane", made when
// missing, else the program's folder. Fixed at the first call of a run.
wxString GetLayoutsFolder();
