/*
 * Binds the editor to its host and window and starts on the default view.
 */
#include "canvas/CanvasEditor.h"

#include "canvas/CanvasView.h"

CanvasEditor::CanvasEditor(CanvasHost& host, CanvasWindow& window) : host_(host), window_(window) {
    zoom = kDefaultView.scale;
    offsetX = kDefaultView.offsetX;
    offsetY = kDefaultView.offsetY;
}
