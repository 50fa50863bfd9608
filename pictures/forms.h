// The forms the library works on: a form owns named picture boxes, indexed
// sets of them and image controls, and says in which units their Left, Top,
// Width and Height are given. Every picture box draws on a Surface of its
// own, whose device context is its hdc.
//
// The property names are the toolkit's: Left, Top, Width, Height, ScaleMode,
// ScaleWidth, ScaleHeight, Picture, Visible and hdc. A box has no border, so
// its inner area is the whole box.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "pictures/bitmap.h"
#include "pictures/surface.h"

namespace noctaris::pictures {

// A control that the form does not have, or a member of a set that is not
// loaded (or already is).
class ControlError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A value that a control refuses: a negative size, an unknown scale mode, a
// surface too large to make.
class PropertyError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// ScaleMode values: 1 twips, 2 points, 3 pixels, 4 characters (120 twips
// across, 240 down), 5 inches, 6 millimetres, 7 centimetres.
inline constexpr std::int16_t scaleTwips = 1;
inline constexpr std::int16_t scalePixels = 3;

class Form;

// Position and size, in the owning form's scale units, kept in pixels so
// that a change of the form's ScaleMode changes only how they read.
class Placement {
 public:
  explicit Placement(const Form& form) : form_(&form) {}

  float Left() const;
  float Top() const;
  float Width() const;
  float Height() const;
  void setLeft(double left);
  void setTop(double top);

 protected:
  double toPixelsX(double units) const;
  double toPixelsY(double units) const;
  // Negative sizes are refused.
  double sizeToPixelsX(double units) const;
  double sizeToPixelsY(double units) const;

  const Form* form_;
  double leftPx_ = 0, topPx_ = 0, widthPx_ = 0, heightPx_ = 0;
};

class PictureBox : public Placement {
 public:
  PictureBox(const Form& form, std::string name, std::int16_t index);
  // Member `index` of a set, taking every setting of member 0 but Visible.
  PictureBox(const PictureBox& member0, std::int16_t index);
  ~PictureBox();
  PictureBox& operator=(const PictureBox&) = delete;

  const std::string& name() const { return name_; }
  std::int16_t index() const { return index_; }  // -1 for a box that is not in a set

  void setWidth(double width);
  void setHeight(double height);

  std::int16_t ScaleMode() const { return scaleMode_; }
  void setScaleMode(std::int16_t mode);
  // The inner size in the box's own scale units.
  float ScaleWidth() const;
  float ScaleHeight() const;

  // Setting a picture clears what was drawn and shows the picture at the
  // top-left corner; a box keeps showing it through later changes of size.
  const Bitmap& Picture() const { return picture_; }
  void setPicture(const Bitmap& picture);

  bool Visible() const { return visible_; }
  void setVisible(bool visible) { visible_ = visible; }

  Colour BackColor() const { return backColor_; }
  void setBackColor(Colour colour) { backColor_ = colour; }

  std::uintptr_t hdc() const;

 private:
  void resizeSurface();

  std::string name_;
  std::int16_t index_;
  std::int16_t scaleMode_ = scalePixels;
  Bitmap picture_;
  bool visible_ = true;
  Colour backColor_ = 0x000000;
  std::unique_ptr<Surface> surface_;
};

// An image control: only its place on the form matters here.
class ImageControl : public Placement {
 public:
  ImageControl(const Form& form, std::string name) : Placement(form), name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  void setWidth(double width) { widthPx_ = sizeToPixelsX(width); }
  void setHeight(double height) { heightPx_ = sizeToPixelsY(height); }

 private:
  std::string name_;
};

// An indexed set of picture boxes; member 0 exists from the start.
class PictureBoxArray {
 public:
  PictureBoxArray(const Form& form, const std::string& name);

  // ControlError when the member is not loaded.
  PictureBox& operator[](std::int16_t index);
  bool contains(std::int16_t index) const { return members_.contains(index); }
  // Creates member `index` from member 0's settings, hidden until made
  // visible. ControlError when it exists already or the index is negative.
  PictureBox& load(std::int16_t index);

 private:
  std::string name_;
  std::map<std::int16_t, std::unique_ptr<PictureBox>> members_;
};

class Form {
 public:
  explicit Form(Screen screen = systemScreen());
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const Screen& screen() const { return screen_; }

  // The window's outer position and size, in twips relative to the screen.
  float Left() const { return left_; }
  float Top() const { return top_; }
  float Width() const { return width_; }
  float Height() const { return height_; }
  void setLeft(double twips) { left_ = static_cast<float>(twips); }
  void setTop(double twips) { top_ = static_cast<float>(twips); }
  void setWidth(double twips) { width_ = static_cast<float>(twips); }
  void setHeight(double twips) { height_ = static_cast<float>(twips); }
  // The inner area as the window system reports it, in pixels.
  void setInnerSize(double widthPx, double heightPx);

  std::int16_t ScaleMode() const { return scaleMode_; }
  void setScaleMode(std::int16_t mode);
  float ScaleWidth() const;
  float ScaleHeight() const;

  // A name is either one box, or a set, or an image. ControlError when the
  // name is taken, or (for the finders) when the form has no such control.
  PictureBox& addPictureBox(const std::string& name);
  PictureBoxArray& addPictureBoxArray(const std::string& name);
  ImageControl& addImage(const std::string& name);
  PictureBox& pictureBox(const std::string& name);
  PictureBoxArray& pictureBoxArray(const std::string& name);
  ImageControl& image(const std::string& name);

  // Pixels for one of the form's scale units.
  double pixelsPerUnitX() const;
  double pixelsPerUnitY() const;

 private:
  void claim(const std::string& name) const;

  Screen screen_;
  float left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  double innerWidthPx_ = 0, innerHeightPx_ = 0;
  std::int16_t scaleMode_ = scalePixels;
  std::map<std::string, std::unique_ptr<PictureBox>> boxes_;
  std::map<std::string, std::unique_ptr<PictureBoxArray>> arrays_;
  std::map<std::string, std::unique_ptr<ImageControl>> images_;
};

// Pixels for one unit of a scale mode; PropertyError for a mode that is not
// one of 1 to 7.
double pixelsPerUnit(std::int16_t scaleMode, float twipsPerPixel, bool down);

}  // namespace noctaris::pictures
