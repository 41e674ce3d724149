#pragma once

#include <vector>

// One section of a help dialog: a heading and one paragraph, which holds line
// breaks of its own.
struct HelpSection {
    const char* heading;
    const char* paragraph;
};

// The main help's 23 sections, after its opening lines.
const std::vector<HelpSection>& MainHelpSections();
// The Layout Wizard Help's 7 sections.
const std::vector<HelpSection>& WizardHelpSections();
