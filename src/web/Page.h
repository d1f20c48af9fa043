#pragma once
#include <string>

#include <glm/glm.hpp>

namespace rockhaul::page {

// The page around the game (shell.html): what the C++ side asks of it and tells it.

// The canvas's size in CSS pixels and the device pixel ratio.
glm::ivec2 CanvasCssSize();
float DevicePixelRatio();
// Gives the canvas a drawing surface of `pixels`.
void SetCanvasPixels(glm::ivec2 pixels);
// Saved progress changed: the page writes it back to the browser's storage soon.
void ProgressWritten();
// Tells the page what it shows (the test hook reads it): the scene, once it changes, and the
// drawing scale and size.
void ShowScene(const std::string& scene);
void ShowDrawing(float scale, glm::ivec2 pixels);
// The first frame is drawn: the loading bar can go.
void FirstFrame();
// The game cannot go on: the page says why.
void Stopped(const std::string& reason);

}  // namespace rockhaul::page
