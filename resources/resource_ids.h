/* Resource numbers, shared by the resource script and the code. */
#pragma once

#define NOCTARIS_ICON 100
#define NOCTARIS_CURSOR_TRANSPARENT 101
