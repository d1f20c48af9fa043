#pragma once
// The GL entry points: OpenGL 3.3 core straight from libGL on the desktop (Mesa's libGL exports
// every one), OpenGL ES 3.0 (WebGL2) in the browser. The renderer uses only their common part.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
#endif
