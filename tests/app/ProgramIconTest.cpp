// The program's icon: the files the install puts in the desktop's icon theme, the bytes
// embedded in the program, and the main window's icon must all be the same picture.

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/image.h>

#include "TestHome.h"
#include "app/MainFrame.h"
#include "app/Preferences.h"
#include "resources/Pictures.h"

namespace {

// Splits a comma-separated list, so "16,32" gives 16 and 32. The order matters, because the
// embedded pictures are matched to these sizes by index.
std::vector<int> IconSizes() {
    std::vector<int> sizes;
    std::istringstream list(SORVANE_ICON_SIZES);
    for (std::string size; std::getline(list, size, ',');)
        sizes.push_back(std::stoi(size));
    return sizes;
}

std::string IconFile(int size) {
    const std::string n = std::to_string(size);
    return std::string(SORVANE_ICON_FOLDER) + "/" + n + "x" + n + "/apps/sorvane.png";
}

wxImage LoadPng(const std::string& path) {
    // Loading a PNG needs its handler. It is added only if none is registered, and wxImage then
    // owns it.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    return wxImage(path, wxBITMAP_TYPE_PNG);
}

// Colour and coverage of every pixel; empty for an invalid image.
std::vector<unsigned char> Pixels(const wxImage& image) {
    if (!image.IsOk())
        return {};
    const size_t count = static_cast<size_t>(image.GetWidth()) * image.GetHeight();
    // All colour bytes come first, then one alpha byte per pixel, so a 32 by 32 image gives 3072 +
    // 1024 = 4096 values. An image without alpha counts as fully opaque.
    std::vector<unsigned char> pixels(image.GetData(), image.GetData() + count * 3);
    for (size_t i = 0; i < count; ++i)
        pixels.push_back(image.HasAlpha() ? image.GetAlpha()[i] : 255);
    return pixels;
}

TEST(ProgramIcon, EachInstalledSizeIsASquareOnAClearGroundAndTheProgramEmbedsTheSameFile) {
    const std::vector<int> sizes = IconSizes();
    const std::vector<PictureBytes> embedded = ProgramIconPictures();
    // Both lists are indexed together below, so a difference in length has to stop the test here.
    ASSERT_EQ(embedded.size(), sizes.size());
    for (size_t i = 0; i < sizes.size(); ++i) {
        const int n = sizes[i];
        SCOPED_TRACE(n);
        const std::string file = ReadFileText(IconFile(n));
        // The length is passed along because PNG data contains zero bytes, at which a plain C
        // string would end.
        EXPECT_EQ(file, std::string(reinterpret_cast<const char*>(embedded[i].data), embedded[i].size));
        const wxImage image = LoadPng(IconFile(n));
        ASSERT_TRUE(image.IsOk());
        EXPECT_EQ(image.GetSize(), wxSize(n, n));
        ASSERT_TRUE(image.HasAlpha()) << "a desktop shows the icon on its own background";
        for (const wxPoint corner : {wxPoint(0, 0), wxPoint(n - 1, 0), wxPoint(0, n - 1), wxPoint(n - 1, n - 1)})
            EXPECT_EQ(image.GetAlpha(corner.x, corner.y), 0) << corner.x << "," << corner.y;
        EXPECT_EQ(image.GetAlpha(n / 2, n / 2), 255);
        EXPECT_EQ(image.GetAlpha(n / 2, n / 8), 255) << "the baseboard fills the square but a narrow margin";
    }
}

TEST(ProgramIcon, TheMainWindowShowsTheInstalledIconAtEverySize) {
    WriteFileText(std::string(GetPrefsFilePath().fn_str()), "playful=1\nasked=1\nunits=0\n");
    GetPreferences() = Preferences();
    auto* frame = new MainFrame;
    EXPECT_EQ(frame->GetIcons().GetIconCount(), 0u) << "set after the window's first picture";
    // The icons are set by an event still waiting in the queue, so the bundle is empty until this
    // call.
    wxTheApp->ProcessPendingEvents();
    // Keeps a copy of its own, because the frame is destroyed before the icons are compared.
    const wxIconBundle icons = frame->GetIcons();
    frame->Destroy();
    wxTheApp->ProcessIdle();
    GetPreferences() = Preferences();

    const std::vector<int> sizes = IconSizes();
    EXPECT_EQ(icons.GetIconCount(), sizes.size());
    for (int n : sizes) {
        SCOPED_TRACE(n);
        // Without a fallback a missing size gives an invalid icon, so a neighbouring size or a
        // system icon cannot take its place unnoticed.
        const wxIcon icon = icons.GetIcon(wxSize(n, n), wxIconBundle::FALLBACK_NONE);
        ASSERT_TRUE(icon.IsOk());
        EXPECT_EQ(Pixels(wxBitmap(icon).ConvertToImage()), Pixels(LoadPng(IconFile(n))));
    }
}

}  // namespace
