/*
 * Gives the program's own commands fixed numbers and checks at compile time that the toolkit's
 * stock ids have the values listed here. The own ids lie at 1900 to 1901 and 2000 to 2030, below
 * the toolkit's stock range, so the two groups cannot collide.
 */
#pragma once

#include <wx/defs.h>

// Command ids of the main window's menus and tool bar. The file commands use
// the toolkit's stock ids (wxID_OPEN 5000 ... wxID_PREVIEW 5013).
enum CommandId : int {
    // Each value is written out, so adding or removing an entry does not shift the ids after it. A
    // new id must differ from all the others, since the compiler accepts two names with the same
    // value.
    kIdImportLayout = 1900,
    kIdExportLayout = 1901,
    kId3DView = 2000,
    kIdSaveLibraryBlock = 2001,
    kIdUndo = 2002,
    kIdRedo = 2003,
    kIdDelete = 2004,
    kIdSelectAll = 2005,
    kIdZoomIn = 2006,
    kIdZoomOut = 2007,
    kIdZoomToFit = 2008,
    kIdShowGrid = 2009,
    kIdSnap = 2010,
    kIdToggleLabels = 2011,
    kIdShowRails = 2012,
    kIdTunnel = 2013,
    kIdMeasure = 2014,
    kIdPolygon = 2015,
    kIdRectangle = 2016,
    kIdElevation = 2017,
    kIdLayoutWizard = 2018,
    kIdBridgeWizard = 2019,
    kIdLayoutShape = 2020,
    kIdUnitsMm = 2021,
    kIdUnitsCm = 2022,
    kIdUnitsIn = 2023,
    kIdLevels = 2024,
    kIdHelp = 2027,
    kIdLayoutWizardHelp = 2028,
    kIdOptions = 2029,
    kIdCreateAIImagePackage = 2030,
};

// The build stops here if a toolkit release numbers one of these nine ids differently.
static_assert(wxID_OPEN == 5000 && wxID_CLOSE == 5001 && wxID_NEW == 5002 && wxID_SAVE == 5003 && wxID_SAVEAS == 5004 &&
              wxID_EXIT == 5006 && wxID_PRINT == 5010 && wxID_PAGE_SETUP == 5012 && wxID_PREVIEW == 5013);
