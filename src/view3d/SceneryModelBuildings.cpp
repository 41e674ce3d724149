// The detailed buildings: small and large station, church, row house. Each is
// written at its design width; the forms scale every length by s = W / Wd, so
// the H0 and Z entries share one model. One line per part, in building order.

#include "view3d/SceneryModelForms.h"

namespace scenery_models {

namespace {

constexpr Rgb kGlass{0.50f, 0.65f, 0.78f};
constexpr Rgb kRoofRed{0.55f, 0.27f, 0.22f};
constexpr Rgb kRoofBrown{0.40f, 0.20f, 0.16f};
constexpr Rgb kTimber{0.35f, 0.23f, 0.15f};
constexpr Rgb kBrickChimney{0.42f, 0.32f, 0.28f};
constexpr Rgb kNameBoard{0.93f, 0.90f, 0.82f};

}  // namespace

void BuildSmallStation(SceneryForms& f) {
    const Rgb shutters{0.43f, 0.51f, 0.57f};
    const Rgb darkWood{0.37f, 0.25f, 0.16f};
    const Rgb render{0.92f, 0.84f, 0.69f};
    const Rgb sand{0.86f, 0.76f, 0.60f};
    const Rgb roofGrey{0.43f, 0.41f, 0.43f};
    const Rgb roofDark{0.43f, 0.20f, 0.16f};
    const Rgb mainRoof{0.59f, 0.27f, 0.22f};

    f.ScaledBox(0, 90, 0, 70, 50, 2, sand);                                        // forecourt
    for (float x : {6.0f, 31.0f, 56.0f}) f.ScaledBox(x, 92, 2, 4, 4, 26, darkWood);  // canopy posts
    f.ScaledGableRoofX(0, 70, 70, 70, 28, 6, roofGrey, roofDark);                  // canopy roof
    f.ScaledBox(70, 20, 0, 125, 120, 60, render);                                  // main block
    f.ScaledGableRoofX(70, 20, 125, 120, 60, 40, mainRoof, roofDark);              // main roof
    f.ScaledBox(105, 80, 0, 55, 60, 60, render);                                   // cross block
    f.ScaledGableRoofX(105, 80, 55, 60, 60, 32, mainRoof, roofDark);               // cross roof
    for (float x : {108.0f, 153.0f}) f.ScaledBox(x, 76, 60, 7, 8, 22, kBrickChimney);  // chimneys
    for (float x = 80; x < 195; x += 38) {                                         // upper front windows
        f.ScaledBox(x - 5, 18, 28, 5, 1, 26, shutters);
        f.ScaledBox(x + 18, 18, 28, 5, 1, 26, shutters);
        f.ScaledBox(x, 18.5f, 28, 18, 1, 26, kGlass);
    }
    f.ScaledBox(120, 138.5f, 36, 22, 1, 16, kGlass);                               // back window
    f.ScaledBox(108, 18, 22, 50, 1, 10, kNameBoard);                               // name board
    f.ScaledBox(112, 17.5f, 22.5f, 42, 1, 4, darkWood);                            // board rim
    for (float x : {78.0f, 116.0f, 154.0f}) {                                      // doors
        f.ScaledBox(x, 18, 0, 28, 1, 18, kGlass);
        f.ScaledBox(x + 4, 18, 0, 20, 1, 22, darkWood);
    }
    for (float x : {80.0f, 165.0f}) {                                              // back upper windows
        f.ScaledBox(x - 5, 140, 28, 5, 1, 26, shutters);
        f.ScaledBox(x + 18, 140, 28, 5, 1, 26, shutters);
        f.ScaledBox(x, 140, 28, 18, 1, 26, kGlass);
    }
    for (float x : {82.0f, 120.0f, 158.0f}) f.ScaledBox(x, 140, 4, 20, 1, 22, kGlass);  // back lower windows
    f.ScaledBox(195, 60, 0, 113, 80, 38, sand);                                    // goods annex
    f.ScaledGableRoofX(195, 60, 113, 80, 38, 16, roofGrey, roofDark);              // annex roof
    f.ScaledBox(283, 100, 38, 6, 6, 18, kBrickChimney);                            // annex chimney
    for (float x : {212.0f, 260.0f}) f.ScaledBox(x, 58.5f, 8, 22, 1, 22, kGlass);  // annex front windows
    f.ScaledBox(241, 58, 0, 20, 1, 30, darkWood);                                  // annex front door
    for (float x : {212.0f, 260.0f}) f.ScaledBox(x, 140, 8, 22, 1, 22, kGlass);    // annex back windows
    f.ScaledBox(241, 140, 0, 20, 1, 30, darkWood);                                 // annex back door
    f.ScaledBox(195, 137, 0, 113, 4, 6, sand);                                     // loading edge
}

void BuildLargeStation(SceneryForms& f) {
    const Rgb wingSide{0.70f, 0.66f, 0.58f};
    const Rgb wingTop{0.74f, 0.70f, 0.62f};
    const Rgb hall{0.84f, 0.79f, 0.66f};

    f.ScaledBox(0, 70, 0, 130, 115, 32, wingSide, wingTop);                            // left wing
    f.ScaledRoofBlock(0, 70, 130, 115, 32, 18, kRoofRed, kRoofBrown);                  // left wing roof
    for (float x = 10; x < 120; x += 22) f.ScaledBox(x, 68.5f, 8, 12, 1, 14, kGlass);  // wing front windows
    for (float x = 10; x < 120; x += 22) f.ScaledBox(x, 185, 8, 12, 1, 14, kGlass);    // wing back windows
    f.ScaledBox(110, 40, 0, 60, 120, 56, wingSide, wingTop);                           // centre block
    f.ScaledBox(113, 43, 56, 54, 114, 4, wingTop);                                     // cornice
    f.ScaledPyramidRoof(110, 40, 60, 120, 60, 50, Rgb{0.32f, 0.17f, 0.13f});       // centre roof
    f.ScaledBox(120, 38, 38, 36, 4, 12, Rgb{0.94f, 0.92f, 0.85f});                 // sign
    for (float x : {124.0f, 146.0f}) f.ScaledBox(x, 38, 14, 6, 1, 16, kGlass);         // entrance glazing
    f.ScaledBox(170, 20, 0, 230, 165, 48, hall);                                       // main hall
    f.ScaledGableRoofX(170, 20, 230, 165, 48, 40, kRoofRed, kRoofBrown);               // hall roof
    for (float x : {250.0f, 345.0f}) f.ScaledBox(x, 80, 48, 8, 10, 28, kBrickChimney); // chimneys
    for (float x : {220.0f, 308.0f}) {                                                 // front gables
        f.ScaledBox(x, 16, 56, 22, 14, 10, hall);
        f.ScaledBox(x, 16, 70, 22, 14, 4, kRoofRed, kRoofBrown);
    }
    for (float x = 178; x < 400; x += 28) f.ScaledBox(x, 19.5f, 0, 2, 1, 48, kTimber);  // front posts
    f.ScaledBox(170, 19.5f, 22, 230, 1, 2, kTimber);                                   // front beam
    for (float x = 185; x < 395; x += 42) f.ScaledBox(x, 18.5f, 28, 26, 1, 16, kGlass); // front upper windows
    for (float x = 185; x < 280; x += 35) f.ScaledBox(x, 18.5f, 4, 22, 1, 22, kGlass);  // front lower windows
    f.ScaledBox(282, 18, 0, 35, 1, 28, Rgb{0.42f, 0.28f, 0.18f});                  // main door
    f.ScaledBox(275, 16, 28, 50, 6, 2, kRoofBrown);                                    // door canopy
    for (float x = 322; x < 395; x += 35) f.ScaledBox(x, 18.5f, 4, 22, 1, 22, kGlass);  // front lower windows
    for (float x = 178; x < 400; x += 28) f.ScaledBox(x, 185, 0, 2, 1, 48, kTimber);    // back posts
    f.ScaledBox(170, 185, 22, 230, 1, 2, kTimber);                                     // back beam
    for (float x = 185; x < 395; x += 42) f.ScaledBox(x, 185.5f, 28, 26, 1, 16, kGlass); // back upper windows
    for (float x = 185; x < 395; x += 35) f.ScaledBox(x, 185.5f, 4, 22, 1, 22, kGlass);  // back lower windows
    f.ScaledBox(490, 60, 0, 60, 125, 36, wingSide, wingTop);                           // right wing
    f.ScaledRoofBlock(490, 60, 60, 125, 36, 14, kRoofRed, kRoofBrown);                 // right wing roof
    for (float x = 408; x < 480; x += 14) f.ScaledBox(x, 105, 0, 4, 4, 28, kTimber);    // platform canopy posts
    f.ScaledGableRoofX(400, 70, 90, 115, 28, 10, kRoofRed, kRoofBrown);                // platform canopy
    f.ScaledBox(408, 67, 22, 76, 3, 8, kNameBoard);                                    // name board
    f.ScaledBox(412, 66.5f, 24, 68, 1, 4, kTimber);                                    // board rim
    for (auto [x, y] : {std::pair{500.0f, 184.5f}, {525.0f, 184.5f}, {500.0f, 59.0f}, {525.0f, 59.0f}}) {
        f.ScaledBox(x, y, 8, 18, 1, 18, kGlass);                                       // right wing windows
    }
    f.ScaledBox(520, 100, 36, 8, 10, 22, kBrickChimney);                               // right wing chimney
}

void BuildChurch(SceneryForms& f) {
    const Rgb stone{0.62f, 0.61f, 0.60f};
    const Rgb white{0.93f, 0.92f, 0.90f};
    const Rgb roofLight{0.30f, 0.31f, 0.34f};
    const Rgb roofDark{0.22f, 0.23f, 0.26f};
    const Rgb windowGlass{0.42f, 0.37f, 0.50f};

    f.ScaledBox(-1, 19, 0, 142, 82, 6, stone);                                    // nave plinth
    f.ScaledBox(0, 20, 0, 140, 80, 92, white);                                    // nave
    f.ScaledGableRoofX(0, 20, 140, 80, 92, 62, roofLight, roofDark);              // nave roof
    for (float x = 14; x <= 110; x += 24) {                                       // nave windows
        f.ScaledBox(x, 18.5f, 30, 11, 1.5f, 46, windowGlass);
        f.ScaledBox(x, 100, 30, 11, 1.5f, 46, windowGlass);
    }
    f.ScaledBox(195, 7, 0, 46, 106, 6, stone);                                    // choir plinth
    f.ScaledBox(196, 8, 0, 44, 104, 100, white);                                  // choir
    f.ScaledGableRoofY(196, 8, 44, 104, 100, 58, roofLight, roofDark);            // choir roof
    f.ScaledBox(207, 110.5f, 34, 22, 1.5f, 52, windowGlass);                      // choir windows
    f.ScaledBox(207, 6.5f, 34, 22, 1.5f, 52, windowGlass);
    f.ScaledBox(205, 112, 0, 28, 11, 45, white);                                  // porch
    f.ScaledGableRoofY(205, 112, 28, 11, 45, 12, roofLight, roofDark);            // porch roof
    f.ScaledBox(212, 122, 0, 14, 1.5f, 30, Rgb{0.36f, 0.26f, 0.18f});         // door
    const Rgb steps{0.73f, 0.72f, 0.70f};                                     // steps
    f.ScaledBox(209, 123, 0, 20, 2, 4, steps);
    f.ScaledBox(207, 125, 0, 24, 2, 2.5f, steps);
    f.ScaledBox(205, 127, 0, 28, 2, 1.2f, steps);
    f.ScaledBox(140, 55, 0, 56, 56, 205, white);                                  // tower
    for (auto [x, y] : {std::pair{139.0f, 54.0f}, {139.0f, 105.0f}, {190.0f, 54.0f}, {190.0f, 105.0f}}) {
        f.ScaledBox(x, y, 0, 7, 7, 204, stone);                                   // corner pilasters
    }
    for (auto [z, h] : {std::pair{0.0f, 8.0f}, {120.0f, 5.0f}, {196.0f, 6.0f}}) {
        f.ScaledBox(138, 53, z, 60, 60, h, stone);                                // bands
    }
    for (float z : {60.0f, 100.0f}) {                                             // tower windows
        f.ScaledBox(163, 53.5f, z, 9, 1.5f, 20, windowGlass);
        f.ScaledBox(163, 110, z, 9, 1.5f, 20, windowGlass);
    }
    for (float x : {152.0f, 178.0f}) {                                            // belfry openings
        f.ScaledBox(x, 53.5f, 136, 14, 1.5f, 30, roofDark);
        f.ScaledBox(x, 110, 136, 14, 1.5f, 30, roofDark);
    }
    const Rgb clock{0.20f, 0.29f, 0.49f};                                     // clock faces
    f.ScaledBox(156, 52.5f, 172, 24, 2, 20, clock);
    f.ScaledBox(156, 110.5f, 172, 24, 2, 20, clock);
    f.ScaledBox(138.5f, 68, 172, 2, 24, 20, clock);
    f.ScaledBox(194.5f, 68, 172, 2, 24, 20, clock);
    f.ScaledPyramidRoof(140, 55, 56, 56, 205, 120, Rgb{0.19f, 0.20f, 0.23f}); // spire
    f.ScaledBox(167, 82, 325, 2, 2, 15, stone);                                   // cross
    f.ScaledBox(163, 82, 333, 10, 2, 2, stone);
}

void BuildRowHouse(SceneryForms& f) {
    const Rgb frame{0.74f, 0.71f, 0.64f};
    const Rgb pane{0.28f, 0.34f, 0.40f};
    const Rgb trim{0.80f, 0.77f, 0.69f};

    f.ScaledBox(0, 0, 0, 100, 80, 8, Rgb{0.72f, 0.69f, 0.63f}, Rgb{0.69f, 0.66f, 0.59f});  // base
    f.ScaledBox(0, 0, 8, 100, 80, 48, Rgb{0.59f, 0.26f, 0.23f}, Rgb{0.64f, 0.30f, 0.26f}); // brick walls
    f.ScaledBox(-1.5f, -1.5f, 56, 103, 83, 4, trim);                                               // cornice
    f.ScaledBox(3, 3, 55, 94, 74, 2, Rgb{0.41f, 0.38f, 0.35f});                                // roof slab
    for (float x : {0.0f, 97.0f}) f.ScaledBox(x, 0, 8, 3, 80, 48, trim);                           // end pilasters
    f.ScaledBox(58, 10, 60, 12, 12, 26, Rgb{0.43f, 0.24f, 0.20f});                             // chimney
    for (float a = 12; a <= 88; a += 19) {  // two storeys of five on the front and the back
        f.AddWindowY(a, 13, 0, -1, frame, pane, trim);
        f.AddWindowY(a, 33, 0, -1, frame, pane, trim);
        f.AddWindowY(a, 13, 80, +1, frame, pane, trim);
        f.AddWindowY(a, 33, 80, +1, frame, pane, trim);
    }
    for (float a = 16; a <= 64; a += 24) {  // two storeys of three on each end wall
        f.AddWindowX(a, 13, 0, -1, frame, pane, trim);
        f.AddWindowX(a, 33, 0, -1, frame, pane, trim);
        f.AddWindowX(a, 13, 100, +1, frame, pane, trim);
        f.AddWindowX(a, 33, 100, +1, frame, pane, trim);
    }
}

}  // namespace scenery_models
