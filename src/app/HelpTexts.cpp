// The text of the two help dialogs: one heading and one paragraph per section,
// in the order the dialogs show them.

#include "app/HelpTexts.h"

// Builds the list on the first call and hands out the same one from then on, so the reference
// stays valid while the program runs. CreateHelpDialog walks it front to back, so moving an entry
// moves it on screen. Two headings also serve as keys there: "Keyboard Shortcuts" selects the
// fixed-width font, and "Piece Tally" adds the maker's link and the end of the sentence. Renaming
// either one here alone still compiles, but the key list loses its columns or the sentence breaks
// off at "taken to the".
const std::vector<HelpSection>& MainHelpSections() {
    // Line breaks inside the raw strings are real ones and appear in the dialog, so each numbered
    // step starts on its own line; longer lines are wrapped by AddParagraph. Continuation lines
    // start at the left margin because indentation would show as blanks. A closing bracket
    // directly followed by a double quote ends a raw string, so the text must not contain that
    // pair. The text is read as UTF-8, and FromUTF8 gives an empty string for invalid bytes. A
    // single "&" would be taken as a mnemonic mark by the static text; a visible one is written
    // "&&".
    static const std::vector<HelpSection> sections = {
        {"Getting Started",
         R"(1. Choose your track system in the list at the top of the left-hand palette.
2. Choose your units under Layout > Units of Measure (millimetres, centimetres or inches).
3. Draw your table with Layout > Layout Shape... (rectangle, L, U, T, your own polygon or free-form).
4. Place track: double-click a piece in the palette, or drag it onto the plan and click to drop it.
5. Pieces snap together: bring a free end within 25 mm of another free end of the same track system and it locks on.
6. Double-click a placed piece to clone it: a copy is joined to its free end.
7. With a piece selected, double-clicking a palette piece connects the new piece to the selected one at once; keep double-clicking to extend the track piece by piece.
8. Save with File > Save (Ctrl+S). Your layouts are kept in the Sorvane folder of your documents.)"},
        {"Canvas Navigation",
         R"(Pan the plan by holding Ctrl and dragging with the left button, by holding Space while you drag, or by dragging with the middle button.
Turn the mouse wheel to zoom in and out about the pointer.
Ctrl+0 or the Fit button zooms so that the whole layout fits the window.
Drag a rectangle over empty space to select everything inside it.)"},
        {"Track Selection",
         R"(Click a piece to select it. Ctrl+A selects every piece and scenery item; Escape clears the selection.
Shift+click a second piece to select the whole chain of joined track between the two.
Ctrl+click adds single pieces to the selection.
Drag a rubber band over empty space to select everything inside it.)"},
        {"Autofill Gap",
         R"(Autofill closes the gap between two open track ends with catalog pieces.
1. Click the first piece at one end of the gap, then Ctrl+click the piece at the other end (not Shift+click, which would select the chain between them).
2. Right-click one of them and choose "Autofill Gap...".
3. Choose one of the solutions offered; it is laid and joined at both ends.
Autofill can also close a circle of curves. When no combination of pieces fits, you are told so and nothing is laid.)"},
        {"Flex Track",
         R"(K-Track (2205, 900 mm) and Z (8594, 660 mm) offer flexible track that is cut to length.
Select the two pieces at the ends of a gap, right-click and choose "Fill with Flex Track". Select the flex piece to see its cut length and tightest radius in the right-hand panel; the piece count lists the stock lengths to buy.
Limits: the flex may not bend tighter than R1 (360 mm for K-Track, 145 mm for Z), one gap takes one piece of flex, and flex is laid flat.
When you move a neighbour of a flex piece, the flex bends to follow it.)"},
        {"Library",
         R"(The Library page of the palette holds blocks of track you saved earlier.
Double-click a block to attach it to the cursor, then click on the plan to drop it. Turn it with the mouse wheel (30 degrees a step, 15 with Shift) or with R; Escape cancels.
To make a block, select the pieces and choose File > Save as Library Block... and give it a name.)"},
        {"Moving Pieces",
         R"(Drag a selected piece to move the whole selection.
Joined pieces move together when all their neighbours are selected; a selection dropped near open track snaps onto it.
To move the whole layout, press Ctrl+A and drag.)"},
        {"Dragging from the Palette",
         R"(Drag a piece from the palette onto the plan; it follows the mouse until you click.
While you drag, turn it with the mouse wheel (30 degrees a step, 15 with Shift) or with R.
Escape cancels the placement.)"},
        {"Rotating Pieces",
         R"(Ctrl+wheel turns the selection about its centre in 15 degree steps (5 with Shift).
Alt+drag turns the selection freely; near 0, 90, 180 and 270 degrees it snaps, and the selection flashes green.
Alt+right-click turns the selection one step clockwise.)"},
        {"Elevation and Grades",
         R"(Open the Elevation Wizard with the Elevation button.
Set Grade: click the start piece; the grade runs from its nearest free connector. Choose UP or DOWN, the Start Grade and, if you like, an End Grade. New track joined at that end climbs on at the grade.
Set Target Height: click the start piece, then click where the run should end (a dotted line shows the direction), type the height the far end must reach, and the pieces are placed for you.
A bridge ends a grade. Escape cancels the wizard while you are picking.)"},
        {"3D View",
         R"(The 3D View button opens a 3D preview of the layout.
Drag with the left button to orbit, with the right button to pan, and turn the wheel to zoom.
Pieces are shown at their heights, graded track tilts, and bridges stand on their supports.)"},
        {"Layout Shape",
         R"(Layout > Layout Shape... sets the outline of your table: a rectangle, an L, a U or a T with your sizes, a polygon you type in point by point, or a free-form outline you draw.
The outline is drawn beneath the grid with its edge dimensions.
Drawing free-form: click each corner; Enter finishes the outline, Backspace removes the last point, Escape abandons it.)"},
        {"Polygon and Rectangle Shapes",
         R"(The Polygon button draws a shape: click each corner and press Enter (or click the first point) to finish. The Rectangle button places a rectangle of an exact size.
Shapes show their edge lengths; switch them off in the shape's properties or with Hide Labels.
Right-click a polygon to copy it and right-click empty space to paste it.
Double-click a shape for its Shape Properties: name, colour, texture, opacity, height, outline and dimensions. The names tell an AI tool what a shape is in the AI Image Package.
A shape with a height stands up as a raised block in 3D.)"},
        {"Tunnels",
         R"(Where track crosses the edge of a raised polygon, tunnel portals appear by themselves. Raise the polygon above the track's clearance: about 127 mm for HO, 90 mm for N, 63.5 mm for Z and 250 mm for Gauge 1.
Hills can be stacked: a smaller raised polygon on a larger one makes a higher peak.
To make a tunnel by hand, select the chain of track and press the Tunnel button; press it again on tunnel track to remove the tunnel.)"},
        {"AI Image Package",
         R"(File > Create AI Image Package writes a zip with 2D.png (the plan), 3D.png (a 3D picture) and Prompt.txt (a ready-made text).
Give both pictures and the text to an AI image tool to have it paint your layout as a finished model railway.
Name and colour your polygons (a lake, a town, a forest) for better pictures: the names and colours tell the tool what to paint.)"},
        {"Files (.qrv)",
         R"(Layouts are saved as .qrv files in the Sorvane folder of your documents; File > Open Layout... lists them there.
File > Import Layout... brings a layout file from any folder into that folder under a name you choose, and File > Export Layout... copies a saved layout out to any folder under a new name.)"},
        {"Levels",
         R"(The Levels button opens Manage Levels: add and remove levels (decks), show or hide them, and double-click one to set its name, height and track colour.
Track and scenery on a level take its height, and its colour when track colour is on.
Pieces on hidden levels cannot be selected.
A new piece lands on the highest visible level, or on the level of the piece it joins.)"},
        {"Measuring Tape",
         R"(Press Measure and click two points: a line with arrows and its length appears.
Click a measurement to select it, drag it to move it, and press Delete to remove it. Escape leaves the tool.
Lengths are shown in the units chosen under Layout > Units of Measure.)"},
        {"Adding Labels",
         R"(Type the text in the Add Label field of the right-hand panel and press Enter or OK.
The label goes to the last spot where you Ctrl+clicked on empty canvas, or to the origin when you have not.
Drag a label to move it; select it and press Delete to remove it.)"},
        {"Piece Tally",
         R"(The Piece Count list in the right-hand panel counts your layout as you build it, bridge deck pieces, flex track lengths and helix curves included, and recommends the turnout motors and decoders your turnouts need.
Click Buy Track and you will be taken to the)"},
        {"Coloring Track",
         R"(Select the pieces, choose a colour in the Color list of the right-hand panel and press Apply.
Choose Default and Apply to give them back their normal colour.)"},
        {"Experience Settings",
         R"(Sorvane has two modes, "Keep it Playful" and "Down to Business"; choose one under Help > Options....
Down to Business hides the splash screen at start and the pictures in the help and in the Buy Track explanation.)"},
        {"Keyboard Shortcuts",
         R"(Ctrl+N            New layout
Ctrl+O            Open layout
Ctrl+S            Save
Ctrl+Shift+S      Save as
Ctrl+W            Close layout
Ctrl+P            Print
Ctrl+Z            Undo
Ctrl+Y            Redo
Ctrl+A            Select all
Delete            Delete the selection
Escape            Cancel / clear the selection
R                 Turn the piece being placed
+ / -             Zoom in / out
Ctrl+0            Zoom to fit
Ctrl+G            Show grid
Ctrl+Shift+G      Snap on / off
Wheel             Zoom about the pointer
Ctrl+Wheel        Turn the selection
Ctrl+Drag         Pan the plan
F1                Help)"},
    };
    // In the key list that closes the sections, each description starts after 18 characters:
    // "Ctrl+N" has 6 and 12 blanks, "Ctrl+Shift+S" has 12 and 6. A new entry needs the same
    // padding, in blanks rather than tabs, and a key text of at most 17 characters to leave a gap.
    // The menu names, shortcuts and distances in all the sections are plain words that nothing
    // checks against the program, so a changed shortcut or limit has to be changed here by hand
    // too.
    return sections;
}

// Works like MainHelpSections, with one list built on the first call and shared afterwards, but
// CreateWizardHelpDialog treats its seven sections all alike. No heading is compared with anything
// there, so sections can be renamed, moved or added without touching the dialog. The text names
// the track systems that offer stations and bridges, the order in which curves are chosen and the
// menu commands. These are literals with no link to the wizard's code, so a change to its rules
// has to be repeated here.
const std::vector<HelpSection>& WizardHelpSections() {
    // This list is separate from the one of the same name in MainHelpSections, as each is local to
    // its function. In every entry the heading comes first and the paragraph second. Both are
    // text, so a swapped pair can go unnoticed until the dialog shows a long line in the bold
    // font, cut off at the side, because headings are not wrapped. Each paragraph here is one
    // unbroken source line, so its line ends on screen come only from the wrap width, 560 pixels
    // at a base size of 10.
    static const std::vector<HelpSection> sections = {
        {"Layout Wizard",
         R"(The Layout Wizard builds a closed, connected mainline that follows the edge of your table, optionally with a passing station and a bridge.)"},
        {"Before you start",
         R"(Define a rectangular, L-shaped or U-shaped table first with Layout > Layout Shape..., and choose the track system in the palette. The wizard's dialog shows both for you to confirm.)"},
        {"Mainline",
         R"(Choose a single-track loop, or double track laid at the track system's spacing. Double track also runs around the inside corners of L- and U-shaped tables.)"},
        {"Station",
         R"(A passing siding with an island platform and a station building is placed on the longest edge, the south edge when it can be. Smaller curves are used when needed to fit it. Stations are offered for C-Track, K-Track, M-Track and TRIX C-Track.)"},
        {"Bridge",
         R"(A raised section is built on another edge than the station: a ramp up, arch and truss spans (at least one truss) and a descent back down. Bridges are offered for C-Track and TRIX C-Track only.)"},
        {"Curve selection",
         R"(The wizard uses the largest curve radius that fits the table. R1 is used only as a last resort, and you are warned when it is.)"},
        {"Editing the result",
         R"(The result is ordinary joined track that you can edit like any other. A small gap where the loop closes is reported. Edit > Undo removes the whole result in one step.)"},
    };
    // Returns a reference, so opening the dialog again copies no list. The dialog converts each
    // heading and paragraph to a wxString of its own, so the controls do not point into this list.
    return sections;
}
