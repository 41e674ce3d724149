/*
 * Shows a prepared 3D scene in a window and can also render it into an image. The constructor
 * creates the GL context and fills the scene; a paint then makes the context current, sets the
 * matrices from the camera, draws into the back buffer and swaps. Input handlers make no GL calls:
 * they change the drag state, the camera or the viewing distance and ask for a repaint. GL state
 * is set up on the first drawing, since it needs a current context, and the image path shares that
 * setup, the scene and the back buffer with the window.
 */
#include "view3d/TrackGLCanvas.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <wx/dcclient.h>
#include <wx/msgdlg.h>

#include <cmath>
#include <vector>

#include "view3d/SceneDrawing.h"

namespace {

// RGBA, double-buffered, with a real depth buffer: the default format has none.
wxGLAttributes PixelFormat() {
    wxGLAttributes attrs;
    attrs.PlatformDefaults().RGBA().DoubleBuffer().Depth(24).EndList();
    return attrs;
}

// Both lists must hold four floats, because glLightfv reads four values through the bare pointer.
// A fourth position value of 0 makes the light directional, so its distance does not matter.
void Light(GLenum light, std::initializer_list<float> diffuse, std::initializer_list<float> position) {
    const float ambient[] = {0, 0, 0, 1};
    glLightfv(light, GL_AMBIENT, ambient);
    glLightfv(light, GL_DIFFUSE, std::data(diffuse));
    glLightfv(light, GL_POSITION, std::data(position));
}

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(TrackGLCanvas, wxGLCanvas)
    EVT_PAINT(TrackGLCanvas::OnPaint)
    EVT_SIZE(TrackGLCanvas::OnSize)
    EVT_MOTION(TrackGLCanvas::OnMotion)
    EVT_LEFT_DOWN(TrackGLCanvas::OnMouseDown)
    EVT_RIGHT_DOWN(TrackGLCanvas::OnMouseDown)
    EVT_LEFT_UP(TrackGLCanvas::OnMouseUp)
    EVT_RIGHT_UP(TrackGLCanvas::OnMouseUp)
    EVT_MOUSEWHEEL(TrackGLCanvas::OnMouseWheel)
    EVT_KEY_DOWN(TrackGLCanvas::OnKeyDown)
    EVT_MOUSE_CAPTURE_LOST(TrackGLCanvas::OnCaptureLost)
wxEND_EVENT_TABLE()
// clang-format on

TrackGLCanvas::TrackGLCanvas(wxWindow* parent, const LayoutDocument* document)
    : wxGLCanvas(parent, PixelFormat(), wxID_ANY, wxDefaultPosition, wxDefaultSize,
                 wxFULL_REPAINT_ON_RESIZE | wxWANTS_CHARS, "GLCanvas") {
    // No profile is asked for: a profile together with version 2.1 kills the process under Mesa.
    wxGLContextAttrs attrs;
    attrs.PlatformDefaults().OGLVersion(2, 1).EndList();
    context_ = new wxGLContext(this, nullptr, &attrs);
    if (context_->IsOK()) {
        // A null document leaves the scene as it was default-constructed, and the canvas still
        // works.
        if (document) BuildScene(*document);
        return;
    }
    // This makes MakeCurrent fail from now on, so painting and RenderToImage return early instead
    // of touching GL.
    glOk = false;
    wxMessageBox(
        "Could not create an OpenGL context for the 3D view.\n\nThe 3D view needs OpenGL 2.1 or later with the "
        "compatibility\nprofile. This usually means the graphics driver is out of date\nor is falling back to a "
        "software renderer.\n\nUpdating the graphics driver normally resolves it. The 2D layout editor is "
        "unaffected.",
        "3D View Unavailable", wxOK | wxICON_WARNING, this);
}

TrackGLCanvas::~TrackGLCanvas() { delete context_; }

// Viewport and pixel reads need physical pixels, not client units: a client width of 801 at scale
// 1.5 gives 1201.5, rounded to 1202.
wxSize TrackGLCanvas::DrawableSize() const {
    const wxSize client = GetClientSize();
    const double scale = GetContentScaleFactor();
    return {static_cast<int>(std::lround(client.x * scale)), static_cast<int>(std::lround(client.y * scale))};
}

// The tests run left to right, so SetCurrent is reached only with a context that was created
// successfully.
bool TrackGLCanvas::MakeCurrent() { return glOk && context_ && context_->IsOK() && SetCurrent(*context_); }

void TrackGLCanvas::InitGL() {
    glEnable(GL_DEPTH_TEST);
    // With LEQUAL a surface drawn later at exactly the same depth replaces the earlier one.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHT1);
    glEnable(GL_COLOR_MATERIAL);
    // From here on the current colour sets the ambient and diffuse material, so coloured geometry
    // needs no material calls of its own.
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_NORMALIZE);
    const float ambient[] = {0.34f, 0.35f, 0.38f, 1};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
    // Given while the model-view matrix is the identity: the lights follow the viewer.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    Light(GL_LIGHT0, {1, 0.97f, 0.9f, 1}, {0.45f, 0.55f, 0.85f, 0});
    Light(GL_LIGHT1, {0.34f, 0.4f, 0.52f, 1}, {-0.4f, -0.35f, 0.55f, 0});
    // Only the first light gets a highlight colour; GL_LIGHT1 keeps the GL default of black
    // specular.
    const float specular[] = {0.3f, 0.3f, 0.32f, 1};
    glLightfv(GL_LIGHT0, GL_SPECULAR, specular);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 18);
    glClearColor(0.53f, 0.68f, 0.83f, 1);
    glInitialised = true;
}

void TrackGLCanvas::BuildScene(const LayoutDocument& document) {
    ::BuildScene(document, scene);
    ++sceneBuilds;
}

void TrackGLCanvas::DrawScene(bool withGrid) { DrawSceneMeshes(scene, withGrid); }

// The caller must have made the context current, as OnPaint does.
void TrackGLCanvas::DrawWindowView() {
    if (!glInitialised) InitGL();
    const wxSize size = DrawableSize();
    // A window squeezed to zero height would divide by zero in the aspect ratio, so the old
    // viewport and matrices stay in place.
    if (size.x >= 1 && size.y >= 1) {
        glViewport(0, 0, size.x, size.y);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(40, static_cast<double>(size.x) / size.y, 1, 60000);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // GL applies these steps to a vertex in reverse order: centre and pan first, then yaw,
        // then pitch, and last the step back by the viewing distance.
        gluLookAt(0, 0, scene.distance, 0, 0, 0, 0, 1, 0);
        // Tilting the world by -pitch about the screen's x axis brings the camera
        // down toward the viewer's side of the layout, so height points up the
        // screen, as in the off-screen picture; +pitch would turn it upside down.
        glRotatef(-camera.pitch, 1, 0, 0);
        glRotatef(camera.yaw, 0, 0, 1);
        glTranslatef(camera.panX - scene.sceneCentreX, camera.panY - scene.sceneCentreY, 0);
    }
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawScene(true);
}

void TrackGLCanvas::OnPaint(wxPaintEvent&) {
    // The paint DC must exist even when nothing is drawn; on Windows the area would otherwise stay
    // invalid and paint events would keep coming.
    wxPaintDC dc(this);
    if (!MakeCurrent()) return;
    DrawWindowView();
    SwapBuffers();
    ++framesDrawn;
}

void TrackGLCanvas::OnSize(wxSizeEvent& event) {
    Refresh();
    event.Skip();
}

void TrackGLCanvas::OnMotion(wxMouseEvent& event) {
    const wxPoint p = event.GetPosition();
    const float dx = static_cast<float>(p.x - lastMouse.x);
    const float dy = static_cast<float>(p.y - lastMouse.y);
    lastMouse = p;
    // With both buttons held, one movement orbits and pans at once.
    if (leftDragging) OrbitDrag(camera, dx, dy);
    if (rightDragging) PanDrag(camera, scene.distance, dx, dy);
    if (leftDragging || rightDragging) Refresh();
    event.Skip();
}

void TrackGLCanvas::OnMouseDown(wxMouseEvent& event) {
    // Starting from the press position keeps the first motion event from jumping by the distance
    // moved since the last drag.
    lastMouse = event.GetPosition();
    leftDragging = event.LeftIsDown();
    rightDragging = event.RightIsDown();
    // A second button while dragging must not capture twice.
    if (!HasCapture()) CaptureMouse();
    SetFocus();
    event.Skip();
}

// Releasing either button ends both drags, but the capture is held until both buttons are up.
void TrackGLCanvas::OnMouseUp(wxMouseEvent& event) {
    leftDragging = false;
    rightDragging = false;
    if (HasCapture() && !event.LeftIsDown() && !event.RightIsDown()) ReleaseMouse();
    event.Skip();
}

void TrackGLCanvas::OnCaptureLost(wxMouseCaptureLostEvent&) {
    // A message box or another window took the mouse: the drag is over.
    leftDragging = false;
    rightDragging = false;
}

void TrackGLCanvas::OnMouseWheel(wxMouseEvent& event) {
    scene.distance = WheelZoom(scene.distance, event.GetWheelRotation());
    Refresh();
}

void TrackGLCanvas::OnKeyDown(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    if (key == 'R' || key == 'r') {
        ResetOrbit(camera);
        Refresh();
    }
    event.Skip();
}

bool TrackGLCanvas::RenderToImage(int width, int height, wxImage& image, wxString& error) {
    if (!MakeCurrent()) {
        error = "The 3D view could not start OpenGL.";
        return false;
    }
    if (!glInitialised) InitGL();
    if (!scene.hasBounds) {
        error = "There is nothing to show in 3D.";
        return false;
    }
    // The picture is drawn in tiles the size of the window's back buffer, as pixels outside it
    // cannot be read back reliably.
    const wxSize tile = DrawableSize();
    const int cw = tile.x, ch = tile.y;
    if (cw < 64 || ch < 64) {
        error = "The 3D window is too small.";
        return false;
    }
    const RenderFraming f = FrameSceneForRender(scene, width, height);
    // The pixels start uninitialised, so the planned tiles have to cover the whole picture.
    image.Create(f.width, f.height, false);
    unsigned char* pixels = image.GetData();
    glClearColor(0.88f, 0.88f, 0.86f, 1);
    std::vector<unsigned char> buffer(static_cast<size_t>(cw) * ch * 3);
    // Rows must be packed without padding. With the default alignment of 4, a row of 101 pixels
    // (303 bytes) would take 304 and shift every later row in the copy below.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    for (const RenderTile& t : PlanRenderTiles(f, cw, ch)) {
        glViewport(0, 0, cw, ch);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // The tiles differ only in their frustum window; the model-view matrix is the same for
        // each, which lets their edges meet.
        glFrustum(t.left, t.right, t.bottom, t.top, f.nearPlane, f.farPlane);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslatef(0, 0, -f.distance);
        glRotatef(-50, 1, 0, 0);
        glRotatef(f.yaw, 0, 0, 1);
        glTranslatef(-f.cx, -f.cy, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        DrawScene(false);
        glFinish();
        // The kept part is the tile's top left corner: with ch 600 and 200 rows to keep, reading
        // starts at y 400.
        glReadPixels(0, ch - t.keepRows, t.keepColumns, t.keepRows, GL_RGB, GL_UNSIGNED_BYTE, buffer.data());
        // GL rows run bottom-up.
        for (int i = 0; i < t.keepRows; ++i) {
            const unsigned char* from = buffer.data() + static_cast<size_t>(t.keepRows - 1 - i) * t.keepColumns * 3;
            unsigned char* to = pixels + (static_cast<size_t>(t.row + i) * f.width + t.column) * 3;
            std::copy(from, from + static_cast<size_t>(t.keepColumns) * 3, to);
        }
    }
    // InitGL sets the window's sky colour just once, so it has to be put back here or later paints
    // would use the picture's background.
    glClearColor(0.53f, 0.68f, 0.83f, 1);
    Refresh();
    return true;
}
