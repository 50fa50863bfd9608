/*
 * Converts positions and sizes between a form's scale units and the pixels they are stored in, and
 * keeps each picture box's surface at the rounded pixel size. Setters that can refuse a value do
 * so before storing it, so the control stays as it was. The form owns its controls, and they point
 * back to it for scale and screen, so they must not outlive it. A set makes its further members
 * from member 0.
 */
#include "pictures/forms.h"

#include <cmath>

#include "startup/numeric.h"

namespace noctaris::pictures {

namespace {

// Past this a surface is refused rather than tried: a size the caller got
// wrong should not ask for gigabytes.
constexpr double maxSide = 32767;
// Both limits are needed: 30000 x 30000 passes the side limit but is 900 million pixels. 8192 x
// 8192 is exactly the largest area let through.
constexpr double maxArea = 64.0 * 1024 * 1024;

int surfacePixels(double px) { return static_cast<int>(roundHalfEven(px)); }

// Rounds as surfacePixels does, so the limits apply to the size that would really be made.
void checkSurfaceSize(double widthPx, double heightPx) {
  const double w = roundHalfEven(widthPx), h = roundHalfEven(heightPx);
  if (w > maxSide || h > maxSide || w * h > maxArea) throw PropertyError("Out of memory for the picture");
}

}  // namespace

// Goes through twips, 1440 to the inch: at 15 twips per pixel an inch is 1440 / 15 = 96 pixels.
// Only characters differ between across and down. The scale mode setters call this just to have an
// unknown mode refused.
double pixelsPerUnit(std::int16_t scaleMode, float twipsPerPixel, bool down) {
  double twipsPerUnit = 0;
  switch (scaleMode) {
    case 1: twipsPerUnit = 1; break;
    case 2: twipsPerUnit = 20; break;
    case 3: return 1;  // exactly, whatever the screen
    case 4: twipsPerUnit = down ? 240 : 120; break;
    case 5: twipsPerUnit = 1440; break;
    case 6: twipsPerUnit = 1440 / 25.4; break;
    case 7: twipsPerUnit = 1440 / 2.54; break;
    default: throw PropertyError("Invalid property value");
  }
  return twipsPerUnit / twipsPerPixel;
}

// ---- Placement --------------------------------------------------------------

float Placement::Left() const { return static_cast<float>(leftPx_ / form_->pixelsPerUnitX()); }
float Placement::Top() const { return static_cast<float>(topPx_ / form_->pixelsPerUnitY()); }
float Placement::Width() const { return static_cast<float>(widthPx_ / form_->pixelsPerUnitX()); }
float Placement::Height() const { return static_cast<float>(heightPx_ / form_->pixelsPerUnitY()); }
void Placement::setLeft(double left) { leftPx_ = toPixelsX(left); }
void Placement::setTop(double top) { topPx_ = toPixelsY(top); }

double Placement::toPixelsX(double units) const {
  const double px = units * form_->pixelsPerUnitX();
  // Catches an infinite or NaN input as well as a product too large for a double.
  if (!std::isfinite(px)) throw PropertyError("Invalid property value");
  return px;
}

double Placement::toPixelsY(double units) const {
  const double px = units * form_->pixelsPerUnitY();
  if (!std::isfinite(px)) throw PropertyError("Invalid property value");
  return px;
}

double Placement::sizeToPixelsX(double units) const {
  // NaN is not below 0, so it passes this test and is refused in toPixelsX.
  if (units < 0) throw PropertyError("Invalid property value");
  return toPixelsX(units);
}

double Placement::sizeToPixelsY(double units) const {
  if (units < 0) throw PropertyError("Invalid property value");
  return toPixelsY(units);
}

// ---- PictureBox -------------------------------------------------------------

PictureBox::PictureBox(const Form& form, std::string name, std::int16_t index)
    : Placement(form), name_(std::move(name)), index_(index), surface_(std::make_unique<Surface>(0, 0, backColor_)) {}

// Copies place, size, picture and colour but gives the member a surface of its own; surface_ may
// use backColor_ because that is declared before it.
PictureBox::PictureBox(const PictureBox& member0, std::int16_t index)
    : Placement(member0),
      name_(member0.name_),
      index_(index),
      scaleMode_(member0.scaleMode_),
      picture_(member0.picture_),
      visible_(false),
      backColor_(member0.backColor_),
      surface_(std::make_unique<Surface>(member0.surface_->width(), member0.surface_->height(), backColor_)) {
  // The member's surface shows its settings, not what was drawn on member 0.
  if (picture_) surface_->show(picture_, backColor_);
}

PictureBox::~PictureBox() = default;

void PictureBox::setWidth(double width) {
  const double px = sizeToPixelsX(width);
  // Tested against the present height and before the store, so order matters: with height 3000,
  // width 30000 is refused until the height is lowered.
  checkSurfaceSize(px, heightPx_);
  widthPx_ = px;
  resizeSurface();
}

void PictureBox::setHeight(double height) {
  const double px = sizeToPixelsY(height);
  checkSurfaceSize(widthPx_, px);
  heightPx_ = px;
  resizeSurface();
}

void PictureBox::resizeSurface() {
  const int w = surfacePixels(widthPx_), h = surfacePixels(heightPx_);
  // Widths of 100.2 and 100.4 pixels both round to 100, so such a change leaves the surface alone
  // while Width still reads back the fraction.
  if (w != surface_->width() || h != surface_->height()) surface_->resize(w, h, backColor_);
}

void PictureBox::setScaleMode(std::int16_t mode) {
  pixelsPerUnit(mode, form_->screen().twipsPerPixelX, false);  // refuses what it does not know
  scaleMode_ = mode;
}

float PictureBox::ScaleWidth() const {
  // Reads the surface, not widthPx_, so a width of 100.4 pixels counts as 100 here.
  return static_cast<float>(surface_->width() / pixelsPerUnit(scaleMode_, form_->screen().twipsPerPixelX, false));
}

float PictureBox::ScaleHeight() const {
  return static_cast<float>(surface_->height() / pixelsPerUnit(scaleMode_, form_->screen().twipsPerPixelY, true));
}

void PictureBox::setPicture(const Bitmap& picture) {
  picture_ = picture;
  surface_->show(picture_, backColor_);
}

std::uintptr_t PictureBox::hdc() const { return surface_->hdc(); }

// ---- PictureBoxArray --------------------------------------------------------

PictureBoxArray::PictureBoxArray(const Form& form, const std::string& name) : name_(name) {
  // load copies its settings from this member, so it must exist before any call.
  members_.emplace(0, std::make_unique<PictureBox>(form, name, 0));
}

PictureBox& PictureBoxArray::operator[](std::int16_t index) {
  const auto found = members_.find(index);
  if (found == members_.end())
    throw ControlError("Control array element '" + std::to_string(index) + "' of " + name_ + " doesn't exist");
  return *found->second;
}

PictureBox& PictureBoxArray::load(std::int16_t index) {
  if (index < 0) throw ControlError("Invalid index " + std::to_string(index) + " for " + name_);
  if (contains(index)) throw ControlError(name_ + "(" + std::to_string(index) + ") is already loaded");
  // Made before it goes into the map, so a failure while building leaves the set as it was.
  auto member = std::make_unique<PictureBox>(*members_.at(0), index);
  return *members_.emplace(index, std::move(member)).first->second;
}

// ---- Form -------------------------------------------------------------------

Form::Form(Screen screen) : screen_(screen) {}

void Form::setInnerSize(double widthPx, double heightPx) {
  innerWidthPx_ = widthPx;
  innerHeightPx_ = heightPx;
}

void Form::setScaleMode(std::int16_t mode) {
  pixelsPerUnit(mode, screen_.twipsPerPixelX, false);
  scaleMode_ = mode;
}

float Form::ScaleWidth() const { return static_cast<float>(innerWidthPx_ / pixelsPerUnitX()); }
float Form::ScaleHeight() const { return static_cast<float>(innerHeightPx_ / pixelsPerUnitY()); }

double Form::pixelsPerUnitX() const { return pixelsPerUnit(scaleMode_, screen_.twipsPerPixelX, false); }
double Form::pixelsPerUnitY() const { return pixelsPerUnit(scaleMode_, screen_.twipsPerPixelY, true); }

void Form::claim(const std::string& name) const {
  // Covers all three maps. Without it a repeated name in one map would quietly return the old
  // control, since emplace keeps the existing entry.
  if (boxes_.contains(name) || arrays_.contains(name) || images_.contains(name))
    throw ControlError("The form already has a control named " + name);
}

PictureBox& Form::addPictureBox(const std::string& name) {
  claim(name);
  // References handed out stay valid as more controls are added, because the map holds pointers to
  // them.
  return *boxes_.emplace(name, std::make_unique<PictureBox>(*this, name, -1)).first->second;
}

PictureBoxArray& Form::addPictureBoxArray(const std::string& name) {
  claim(name);
  return *arrays_.emplace(name, std::make_unique<PictureBoxArray>(*this, name)).first->second;
}

ImageControl& Form::addImage(const std::string& name) {
  claim(name);
  return *images_.emplace(name, std::make_unique<ImageControl>(*this, name)).first->second;
}

PictureBox& Form::pictureBox(const std::string& name) {
  const auto found = boxes_.find(name);
  if (found == boxes_.end()) throw ControlError("The form has no picture box named " + name);
  return *found->second;
}

PictureBoxArray& Form::pictureBoxArray(const std::string& name) {
  const auto found = arrays_.find(name);
  if (found == arrays_.end()) throw ControlError("The form has no set of picture boxes named " + name);
  return *found->second;
}

ImageControl& Form::image(const std::string& name) {
  const auto found = images_.find(name);
  if (found == images_.end()) throw ControlError("The form has no image named " + name);
  return *found->second;
}

}  // namespace noctaris::pictures
