/* Prints how many pixels of the X server's current pointer image can be seen
   (alpha above 0), as XFixes reports it. A hidden pointer prints 0. */
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <stdio.h>

int main(void) {
  Display* display = XOpenDisplay(NULL);
  if (display == NULL) {
    fprintf(stderr, "cursor_probe: no display\n");
    return 2;
  }
  int event, error;
  if (!XFixesQueryExtension(display, &event, &error)) {
    fprintf(stderr, "cursor_probe: no XFixes\n");
    return 2;
  }
  XFixesCursorImage* image = XFixesGetCursorImage(display);
  if (image == NULL) {
    fprintf(stderr, "cursor_probe: no pointer image\n");
    return 2;
  }
  long visible = 0;
  for (long i = 0; i < (long)image->width * image->height; ++i)
    if ((image->pixels[i] >> 24) & 0xFF) ++visible;
  printf("%ld\n", visible);
  XFree(image);
  XCloseDisplay(display);
  return 0;
}
