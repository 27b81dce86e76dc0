// The browser's WebGL 2 is OpenGL ES 3.0: its functions are linked directly, no loader needed.
#pragma once
#include <GLES3/gl3.h>
#include <GLES2/gl2ext.h>
