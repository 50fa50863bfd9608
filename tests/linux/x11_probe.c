/* What the Linux end-to-end tests ask of the X server, as a client of its
   own:
     x11_probe window WxH+X+Y  maps a black window, prints its id, then reads
                               "resize W H" and "destroy" lines from stdin
     x11_probe close ID        asks window ID to close, as a window manager does
     x11_probe grabs           prints which of keyboard and pointer another
                               client has grabbed ("none" when neither)
     x11_probe resources TEXT  sets the server's resources (as xrdb would) */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static Display* open_display(void) {
  Display* d = XOpenDisplay(NULL);
  if (d == NULL) {
    fprintf(stderr, "x11_probe: no display\n");
    exit(2);
  }
  return d;
}

static int window(const char* geometry) {
  Display* d = open_display();
  unsigned width, height;
  int x, y;
  if (sscanf(geometry, "%ux%u+%d+%d", &width, &height, &x, &y) != 4) return 2;
  XSetWindowAttributes attributes = {0};
  attributes.background_pixel = BlackPixel(d, DefaultScreen(d));
  attributes.override_redirect = True; /* placed exactly, whatever manages windows */
  Window w = XCreateWindow(d, DefaultRootWindow(d), x, y, width, height, 0, CopyFromParent, InputOutput,
                           CopyFromParent, CWBackPixel | CWOverrideRedirect, &attributes);
  XMapWindow(d, w);
  XSync(d, False);
  printf("%lu\n", (unsigned long)w);
  fflush(stdout);
  char line[128];
  while (fgets(line, sizeof line, stdin) != NULL) {
    if (sscanf(line, "resize %u %u", &width, &height) == 2) {
      XResizeWindow(d, w, width, height);
      XSync(d, False);
      printf("resized\n");
    } else if (strncmp(line, "destroy", 7) == 0) {
      XDestroyWindow(d, w);
      XSync(d, False);
      printf("destroyed\n");
    }
    fflush(stdout);
  }
  XCloseDisplay(d);
  return 0;
}

static int close_window(const char* id) {
  Display* d = open_display();
  Window w = (Window)strtoul(id, NULL, 0);
  XEvent e = {0};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = (long)XInternAtom(d, "WM_DELETE_WINDOW", False);
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(d, w, False, NoEventMask, &e);
  XSync(d, False);
  XCloseDisplay(d);
  return 0;
}

static int grabs(void) {
  Display* d = open_display();
  Window root = DefaultRootWindow(d);
  const int keyboard = XGrabKeyboard(d, root, False, GrabModeAsync, GrabModeAsync, CurrentTime) == AlreadyGrabbed;
  const int pointer = XGrabPointer(d, root, False, 0, GrabModeAsync, GrabModeAsync, None, None, CurrentTime) ==
                      AlreadyGrabbed;
  XUngrabKeyboard(d, CurrentTime);
  XUngrabPointer(d, CurrentTime);
  XSync(d, False);
  printf("%s%s%s\n", keyboard ? "keyboard" : "", keyboard && pointer ? " " : "",
         pointer ? "pointer" : (keyboard ? "" : "none"));
  XCloseDisplay(d);
  return 0;
}

static int resources(const char* text) {
  Display* d = open_display();
  XChangeProperty(d, DefaultRootWindow(d), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                  (const unsigned char*)text, (int)strlen(text));
  XSync(d, False);
  XCloseDisplay(d);
  return 0;
}

int main(int argc, char** argv) {
  if (argc == 3 && strcmp(argv[1], "window") == 0) return window(argv[2]);
  if (argc == 3 && strcmp(argv[1], "close") == 0) return close_window(argv[2]);
  if (argc == 2 && strcmp(argv[1], "grabs") == 0) return grabs();
  if (argc == 3 && strcmp(argv[1], "resources") == 0) return resources(argv[2]);
  fprintf(stderr, "usage: x11_probe window WxH+X+Y | close ID | grabs | resources TEXT\n");
  return 2;
}
