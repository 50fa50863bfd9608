// Dialogs as GTK 3 windows of real widgets: a GtkFixed holds the labels,
// frames, radio buttons and buttons at the pixel places the window class
// worked out from its twips, with each control's font as CSS and Japanese as
// the language of its text, so that fontconfig picks a Japanese face where
// the named one is missing. Closing the window in any way runs the unload
// handler; Esc closes and Enter clicks the default button, as in a Windows
// dialog; so does the end of the session. The system's error report is a
// GTK message dialog.
#include <fontconfig/fontconfig.h>
#include <glib-unix.h>
#include <gtk/gtk.h>

#include <csignal>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "startup/files.h"
#include "startup/x11/x11.h"

namespace noctaris::x11 {
// The program's icon file, compiled in by the build.
extern const unsigned char kIconFile[];
extern const std::size_t kIconFileSize;
}  // namespace noctaris::x11

namespace noctaris::platform {

namespace {

int openDialogs = 0;

bool gtkReady() {
  static const bool ready = gtk_init_check(nullptr, nullptr);
  return ready;
}

GtkWindow* windowOf(const Form::Impl& f) { return GTK_WINDOW(f.dialog); }

bool delivers(const Form::Impl& f) { return f.loaded && !f.unloaded; }

// Every picture of the icon file, largest first: the file is split into
// one-picture files, since GTK's loader takes only the best of a file.
GList* iconList() {
  const unsigned char* file = x11::kIconFile;
  const std::size_t size = x11::kIconFileSize;
  auto word = [&](std::size_t at) { return static_cast<unsigned>(file[at] | file[at + 1] << 8); };
  auto dword = [&](std::size_t at) { return word(at) | word(at + 2) << 16; };
  GList* icons = nullptr;
  if (size < 6) return icons;
  const unsigned count = word(4);
  for (unsigned i = 0; i < count && 6 + 16 * (i + 1) <= size; ++i) {
    const std::size_t entry = 6 + 16 * i;
    const std::size_t length = dword(entry + 8), offset = dword(entry + 12);
    if (offset > size || length > size - offset) continue;
    std::string one(reinterpret_cast<const char*>(file), 6);
    one[4] = 1;
    one[5] = 0;
    one.append(reinterpret_cast<const char*>(file + entry), 12);
    const std::uint32_t newOffset = 22;
    one.append(reinterpret_cast<const char*>(&newOffset), 4);
    one.append(reinterpret_cast<const char*>(file + offset), length);
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("ico", nullptr);
    if (loader == nullptr) break;
    const bool ok = gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(one.data()), one.size(), nullptr);
    if (gdk_pixbuf_loader_close(loader, nullptr) && ok)
      if (GdkPixbuf* picture = gdk_pixbuf_loader_get_pixbuf(loader))
        icons = g_list_append(icons, g_object_ref(picture));
    g_object_unref(loader);
  }
  return icons;
}

std::string colour(Rgb c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06x", c & 0xFFFFFFu);
  return text;
}

void addCss(GtkWidget* widget, const std::string& css) {
  GtkCssProvider* provider = gtk_css_provider_new();
  gtk_css_provider_load_from_data(provider, css.c_str(), -1, nullptr);
  gtk_style_context_add_provider(gtk_widget_get_style_context(widget), GTK_STYLE_PROVIDER(provider),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_unref(provider);
}

// The face fontconfig gives for the font's name and language. Where a
// Windows font is missing, that is a face of the same language, which then
// draws the Latin letters too, as the Windows font would have.
std::string fontconfigFace(const Font& font) {
  static std::map<std::pair<std::string, int>, std::string> faces;
  const auto key = std::make_pair(font.name, font.charset);
  if (const auto found = faces.find(key); found != faces.end()) return found->second;
  std::string face = font.name;
  if (FcPattern* pattern = FcPatternCreate()) {
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(font.name.c_str()));
    if (font.charset == 128) FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
      FcChar8* family = nullptr;
      if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch && family != nullptr)
        face = reinterpret_cast<const char*>(family);
      FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
  }
  faces.emplace(key, face);
  return face;
}

std::string fontCss(const Font& font) {
  char size[32];
  std::snprintf(size, sizeof size, "%gpt", font.points);
  return "* { font-family: \"" + font.name + "\", \"" + fontconfigFace(font) + "\"; font-size: " + size +
         "; font-weight: " + (font.bold ? "bold" : "normal") + "; }";
}

// The Japanese character set of Windows fonts is, to fontconfig, the
// language of the text.
void setLanguage(GtkWidget* label, const Font& font) {
  if (label == nullptr || !GTK_IS_LABEL(label) || font.charset != 128) return;
  PangoAttrList* attributes = pango_attr_list_new();
  pango_attr_list_insert(attributes, pango_attr_language_new(pango_language_from_string("ja")));
  gtk_label_set_attributes(GTK_LABEL(label), attributes);
  pango_attr_list_unref(attributes);
}

void place(Form::Impl& f, Control& control, GtkWidget* widget, PixelRect b, const Font& font) {
  control.widget = widget;
  control.owner = &f;
  control.bounds = b;
  addCss(widget, fontCss(font));
  gtk_widget_set_size_request(widget, std::max(b.width, 1), std::max(b.height, 1));
  gtk_fixed_put(GTK_FIXED(f.fixed), widget, b.left, b.top);
  gtk_widget_show(widget);
}

template <class Handle>
Handle& addRecord(Form::Impl& f) {
  auto control = std::make_unique<typename Handle::Impl>();
  control->owner = &f;
  auto handle = std::make_shared<Handle>(*control);
  f.controls.push_back(std::move(control));
  f.controlHandles.push_back(handle);
  return *handle;
}

void closeDialog(Form::Impl& f) {
  x11::unloadForm(f);
  x11::hideDialog(f);
}

gboolean onDelete(GtkWidget*, GdkEvent*, gpointer data) {
  closeDialog(*static_cast<Form::Impl*>(data));
  return TRUE;  // the window is taken away above, not by GTK
}

void clickDefault(Form::Impl& f) {
  for (auto& control : f.controls)
    if (control->isDefault && control->widget != nullptr) {
      gtk_button_clicked(GTK_BUTTON(control->widget));
      return;
    }
}

int shiftOf(guint state) {
  return ((state & GDK_SHIFT_MASK) ? 1 : 0) | ((state & GDK_CONTROL_MASK) ? 2 : 0) |
         ((state & GDK_MOD1_MASK) ? 4 : 0);
}

gboolean onKeyPress(GtkWidget*, GdkEventKey* event, gpointer data) {
  auto& f = *static_cast<Form::Impl*>(data);
  if (event->keyval == GDK_KEY_Escape) {
    closeDialog(f);
    return TRUE;
  }
  // Enter clicks the default button wherever the focus is, even on a radio
  // button, which GTK would otherwise select.
  if (event->keyval == GDK_KEY_Return || event->keyval == GDK_KEY_KP_Enter) {
    clickDefault(f);
    return TRUE;
  }
  return FALSE;
}

gboolean onKeyRelease(GtkWidget*, GdkEventKey* event, gpointer data) {
  auto& f = *static_cast<Form::Impl*>(data);
  if (f.style.keyPreview && delivers(f)) f.handlers->keyUp(x11::virtualKey(event->keyval), shiftOf(event->state));
  return FALSE;
}

void onClicked(GtkButton*, gpointer data) {
  auto& control = *static_cast<Control*>(data);
  if (control.controlId != 0 && delivers(*control.owner)) control.owner->handlers->click(control.controlId);
}

// A fixed single border without minimise and maximise boxes, as far as the
// window manager honours the hints.
void onRealize(GtkWidget* widget, gpointer data) {
  const auto& f = *static_cast<Form::Impl*>(data);
  GdkWindow* window = gtk_widget_get_window(widget);
  int functions = GDK_FUNC_MOVE | GDK_FUNC_CLOSE;
  if (f.style.minButton) functions |= GDK_FUNC_MINIMIZE;
  if (f.style.maxButton) functions |= GDK_FUNC_MAXIMIZE;
  gdk_window_set_functions(window, static_cast<GdkWMFunction>(functions));
  if (f.style.borderStyle == 0) gdk_window_set_decorations(window, static_cast<GdkWMDecoration>(0));
}

// A session that ends asks its programs to go with SIGTERM or SIGHUP: the
// dialog keeps the choice, as it does when Windows logs off.
gboolean onSessionEnd(gpointer data) {
  closeDialog(*static_cast<Form::Impl*>(data));
  return G_SOURCE_REMOVE;
}

gboolean onDialogTimer(gpointer data) {
  auto& t = *static_cast<Timer::Impl*>(data);
  t.source = 0;
  if (!t.enabled || !delivers(*t.owner)) return G_SOURCE_REMOVE;
  if (t.pacer.take(monotonicMs())) t.owner->handlers->timer(t.id);
  if (t.enabled && delivers(*t.owner)) x11::startDialogTimer(t);
  return G_SOURCE_REMOVE;
}

}  // namespace

Label& Form::addLabel(PixelRect b, const std::string& text, const LabelStyle& style) {
  auto& label = addRecord<Label>(*impl_);
  if (impl_->fixed == nullptr) return label;
  GtkWidget* widget = gtk_label_new(text.c_str());
  setLanguage(widget, style.font);
  // A Windows label puts its text at the top of its box.
  gtk_label_set_xalign(GTK_LABEL(widget), style.centred ? 0.5f : 0.0f);
  gtk_label_set_yalign(GTK_LABEL(widget), 0.0f);
  if (style.centred) gtk_label_set_justify(GTK_LABEL(widget), GTK_JUSTIFY_CENTER);
  std::string css;
  if (style.customColours)
    css += "label { color: " + colour(style.foreColor) + "; background-color: " + colour(style.backColor) + "; }";
  if (style.border) css += "label { border: 1px solid #000000; }";
  if (!css.empty()) addCss(widget, css);
  if (style.sizeToText) {
    addCss(widget, fontCss(style.font));
    GtkRequisition natural{};
    gtk_widget_get_preferred_size(widget, nullptr, &natural);
    b.width = natural.width;
    b.height = natural.height;
  }
  place(*impl_, label.impl(), widget, b, style.font);
  return label;
}

Frame& Form::addFrame(PixelRect b, const std::string& caption, const Font& font) {
  auto& frame = addRecord<Frame>(*impl_);
  if (impl_->fixed == nullptr) return frame;
  GtkWidget* widget = gtk_frame_new(caption.c_str());
  setLanguage(gtk_frame_get_label_widget(GTK_FRAME(widget)), font);
  place(*impl_, frame.impl(), widget, b, font);
  return frame;
}

OptionButton& Form::addOptionButton(PixelRect b, const std::string& caption, const Font& font, int group) {
  auto& button = addRecord<OptionButton>(*impl_);
  button.impl().group = group;
  if (impl_->fixed == nullptr) return button;
  GtkRadioButton* leader = nullptr;
  for (auto& other : impl_->controls)
    if (other.get() != &button.impl() && other->group == group && other->widget != nullptr &&
        GTK_IS_RADIO_BUTTON(other->widget)) {
      leader = GTK_RADIO_BUTTON(other->widget);
      break;
    }
  GtkWidget* widget = caption.empty() ? gtk_radio_button_new_from_widget(leader)
                                      : gtk_radio_button_new_with_label_from_widget(leader, caption.c_str());
  setLanguage(gtk_bin_get_child(GTK_BIN(widget)), font);
  place(*impl_, button.impl(), widget, b, font);
  return button;
}

CommandButton& Form::addCommandButton(PixelRect b, const std::string& caption, const Font& font, int controlId,
                                      bool isDefault) {
  auto& button = addRecord<CommandButton>(*impl_);
  button.impl().controlId = controlId;
  button.impl().isDefault = isDefault;
  if (impl_->fixed == nullptr) return button;
  GtkWidget* widget = gtk_button_new_with_label(caption.c_str());
  setLanguage(gtk_bin_get_child(GTK_BIN(widget)), font);
  g_signal_connect(widget, "clicked", G_CALLBACK(onClicked), &button.impl());
  place(*impl_, button.impl(), widget, b, font);
  if (isDefault) {
    gtk_widget_set_can_default(widget, TRUE);
    gtk_window_set_default(windowOf(*impl_), widget);
  }
  return button;
}

PixelRect Label::bounds() const { return impl_->bounds; }

bool OptionButton::value() const {
  return impl_->widget != nullptr && gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(impl_->widget));
}

void OptionButton::setValue(bool selected) {
  // GTK clears the others of the group itself.
  if (impl_->widget != nullptr) gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(impl_->widget), selected);
}

void OptionButton::setFocus() {
  if (impl_->widget != nullptr) gtk_widget_grab_focus(GTK_WIDGET(impl_->widget));
}

void CommandButton::setFocus() {
  if (impl_->widget != nullptr) gtk_widget_grab_focus(GTK_WIDGET(impl_->widget));
}

void showErrorReport(FileError error, FileError detail) {
  const char* text = g_strerror(static_cast<int>(error));
  const bool withDetail = detail != 0 && detail != error;
  if (!gtkReady()) {
    std::fprintf(stderr, "noctaris: %s\n", text);
    if (withDetail) std::fprintf(stderr, "noctaris: %s\n", g_strerror(static_cast<int>(detail)));
    return;
  }
  GtkWidget* box = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR, GTK_BUTTONS_OK, "%s", text);
  if (withDetail) gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(box), "%s", g_strerror(static_cast<int>(detail)));
  gtk_window_set_title(GTK_WINDOW(box), "Noctaris");
  gtk_window_set_position(GTK_WINDOW(box), GTK_WIN_POS_CENTER);  // where Windows puts a message box
  gtk_window_set_keep_above(GTK_WINDOW(box), TRUE);
  gtk_dialog_run(GTK_DIALOG(box));
  gtk_widget_destroy(box);
  while (gtk_events_pending()) gtk_main_iteration();
}

}  // namespace noctaris::platform

namespace noctaris::x11 {

using platform::Form;

void createDialog(Form::Impl& f) {
  if (!platform::gtkReady()) {
    std::fprintf(stderr, "noctaris: cannot open the display %s\n", XDisplayName(nullptr));
    std::exit(1);
  }
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  f.dialog = window;
  gtk_window_set_title(GTK_WINDOW(window), f.style.caption.c_str());
  gtk_window_set_resizable(GTK_WINDOW(window), FALSE);
  gtk_window_set_type_hint(GTK_WINDOW(window), GDK_WINDOW_TYPE_HINT_DIALOG);
  gtk_window_set_skip_taskbar_hint(GTK_WINDOW(window), !f.style.showInTaskbar);
  gtk_window_set_decorated(GTK_WINDOW(window), f.style.borderStyle != 0);
  if (f.style.icon) {
    GList* icons = platform::iconList();
    gtk_window_set_icon_list(GTK_WINDOW(window), icons);
    g_list_free_full(icons, g_object_unref);
  }
  f.fixed = gtk_fixed_new();
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(f.fixed));
  gtk_widget_show(GTK_WIDGET(f.fixed));
  g_signal_connect(window, "delete-event", G_CALLBACK(platform::onDelete), &f);
  g_signal_connect(window, "key-press-event", G_CALLBACK(platform::onKeyPress), &f);
  g_signal_connect(window, "key-release-event", G_CALLBACK(platform::onKeyRelease), &f);
  g_signal_connect(window, "realize", G_CALLBACK(platform::onRealize), &f);
  g_unix_signal_add(SIGTERM, platform::onSessionEnd, &f);
  g_unix_signal_add(SIGHUP, platform::onSessionEnd, &f);
  f.dialogOpen = true;
  ++platform::openDialogs;
}

void destroyDialog(Form::Impl& f) {
  hideDialog(f);
  gtk_widget_destroy(GTK_WIDGET(f.dialog));
  f.dialog = nullptr;
  f.fixed = nullptr;
}

void showDialog(Form::Impl& f) {
  gtk_widget_show(GTK_WIDGET(f.dialog));
  gtk_window_present(platform::windowOf(f));
}

void hideDialog(Form::Impl& f) {
  if (f.dialog == nullptr) return;
  gtk_widget_hide(GTK_WIDGET(f.dialog));
  for (auto& t : f.timers) stopDialogTimer(*t);
  if (f.unloaded && f.dialogOpen) {
    f.dialogOpen = false;
    if (--platform::openDialogs == 0 && gtk_main_level() > 0) gtk_main_quit();
  }
}

void moveDialog(Form::Impl& f, PixelRect b) {
  gtk_window_move(platform::windowOf(f), b.left + originX(), b.top + originY());
}

// The window manager's frame is known only once the window is mapped; until
// then the outer size is the inner one.
PixelRect dialogBounds(const Form::Impl& f) {
  int x = 0, y = 0, width = 0, height = 0;
  gtk_window_get_position(platform::windowOf(f), &x, &y);
  if (f.fixed != nullptr) gtk_widget_get_size_request(GTK_WIDGET(f.fixed), &width, &height);
  return {x - originX(), y - originY(), width, height};
}

void setDialogInnerSize(Form::Impl& f, int width, int height) {
  if (f.fixed != nullptr) gtk_widget_set_size_request(GTK_WIDGET(f.fixed), width, height);
}

void startDialogTimer(platform::Timer::Impl& t) {
  if (t.source != 0) g_source_remove(t.source);
  const double wait = t.pacer.dueMs() - platform::monotonicMs();
  t.source = g_timeout_add(static_cast<guint>(std::clamp(std::ceil(wait), 0.0, 60000.0)), platform::onDialogTimer, &t);
}

void stopDialogTimer(platform::Timer::Impl& t) {
  if (t.source != 0) g_source_remove(t.source);
  t.source = 0;
}

bool dialogsOpen() { return platform::openDialogs > 0; }

void runDialogs() {
  if (platform::openDialogs > 0) gtk_main();
}

}  // namespace noctaris::x11
