#include "view3d/SceneDrawing.h"

#include <GL/gl.h>

#include "view3d/InstanceMatrix.h"

namespace {

template <class M>
void DrawMesh(const M& mesh, int colourChannels) {
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, mesh.positions.data());
    glNormalPointer(GL_FLOAT, 0, mesh.normals.data());
    glColorPointer(colourChannels, GL_FLOAT, 0, mesh.colours.data());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh.indices.size()), GL_UNSIGNED_INT, mesh.indices.data());
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
}

// The floor's grid and axes are a backdrop: drawn first and without depth
// writes, so whatever follows covers them. At the board's own height they would
// fight it in the depth test (dashes through the board) at any offset the depth
// buffer can tell apart from far away, and the camera never goes below the floor.
void DrawGrid() {
    glDisable(GL_LIGHTING);
    glDepthMask(GL_FALSE);
    glColor3f(0.22f, 0.24f, 0.22f);
    glLineWidth(1);
    glBegin(GL_LINES);
    for (float b = -3500; b <= 3500; b += 100) {
        glVertex3f(b, -3500, -0.5f);
        glVertex3f(b, 3500, -0.5f);
    }
    for (float b = -3500; b <= 3500; b += 100) {
        glVertex3f(-3500, b, -0.5f);
        glVertex3f(3500, b, -0.5f);
    }
    glEnd();
    glLineWidth(2);
    glBegin(GL_LINES);
    glColor3f(0.45f, 0.18f, 0.18f);
    glVertex3f(0, -3500, -0.3f);
    glVertex3f(0, 3500, -0.3f);
    glColor3f(0.18f, 0.45f, 0.18f);
    glVertex3f(-3500, 0, -0.3f);
    glVertex3f(3500, 0, -0.3f);
    glEnd();
    glLineWidth(1);
    glDepthMask(GL_TRUE);
    glEnable(GL_LIGHTING);
}

}  // namespace

void DrawSceneryInstance(const SceneData& scene, const SceneryInstance& instance) {
    const auto it = scene.sceneryModels.find(instance.key);
    if (it == scene.sceneryModels.end() || !it->second.HasVertices()) return;
    glPushMatrix();
    glMultMatrixf(SceneryInstanceMatrix(instance).data());
    DrawMesh(it->second, 3);
    glPopMatrix();
}

void DrawSceneMeshes(const SceneData& scene, bool withGrid) {
    if (withGrid) DrawGrid();
    if (scene.baseboardMesh.HasVertices()) DrawMesh(scene.baseboardMesh, 3);
    for (const SceneryInstance& s : scene.sceneryInstances) DrawSceneryInstance(scene, s);
    if (scene.pierMesh.HasVertices()) {
        glPushMatrix();
        DrawMesh(scene.pierMesh, 3);
        glPopMatrix();
    }
    if (scene.opaqueShapes.HasVertices()) {
        glPushMatrix();
        DrawMesh(scene.opaqueShapes, 4);
        glPopMatrix();
    }
    // Track is pulled toward the viewer so that it wins over the deck or shape top it lies on.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, -1);
    for (const PieceInstance& p : scene.pieceInstances) {
        const auto it = scene.pieceModels.find(p.key);
        if (it == scene.pieceModels.end() || !it->second.HasVertices()) continue;
        glPushMatrix();
        glMultMatrixf(PieceInstanceMatrix(p).data());
        DrawMesh(it->second, 3);
        glPopMatrix();
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    if (scene.tunnelMesh.HasVertices()) DrawMesh(scene.tunnelMesh, 3);
    if (!scene.translucentShapes.HasVertices()) return;
    // Drawn last and without depth writes, so everything behind stays visible.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glPushMatrix();
    DrawMesh(scene.translucentShapes, 4);
    glPopMatrix();
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}
