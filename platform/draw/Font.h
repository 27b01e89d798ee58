// The font object shared by reference: face, size in points, bold, italic, underline, strikethrough, weight.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace qm::platform {

class Font {
 public:
  // The run time's default font: the classic sans-serif face that forms and controls are laid out for (drawn in
  // a face of the same widths, see FaceNames.h) at 8.25 points.
  static std::shared_ptr<Font> Create(const std::string& name = "MS Sans Serif", double size = 8.25) {
    return std::shared_ptr<Font>(new Font(name, size));
  }
  std::shared_ptr<Font> Clone() const { return std::shared_ptr<Font>(new Font(*this)); }

  const std::string& Name() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }
  double Size() const { return size_; }  // points
  void SetSize(double points) { size_ = points; }
  bool Bold() const { return weight_ >= 600; }
  // Replaces the exact weight: a font of weight 300 comes back from SetBold(false) as 400.
  void SetBold(bool bold) { weight_ = bold ? 700 : 400; }
  bool Italic() const { return italic_; }
  void SetItalic(bool v) { italic_ = v; }
  bool Underline() const { return underline_; }
  void SetUnderline(bool v) { underline_ = v; }
  bool Strikethrough() const { return strikethrough_; }
  void SetStrikethrough(bool v) { strikethrough_ = v; }
  int16_t Weight() const { return weight_; }  // 100..900; 700 and above is bold
  void SetWeight(int16_t w) { weight_ = w; }

  // Same face, size and attributes.
  bool SameAs(const Font& o) const {
    // Compares stored weights, not Bold(): 600 and 700 are both bold yet differ here.
    return name_ == o.name_ && size_ == o.size_ && weight_ == o.weight_ && italic_ == o.italic_ &&
           underline_ == o.underline_ && strikethrough_ == o.strikethrough_;
  }

 protected:
  Font(const std::string& name, double size) : name_(name), size_(size) {}
  Font(const Font&) = default;

 private:
  std::string name_;
  double size_;
  int16_t weight_ = 400;
  bool italic_ = false;
  bool underline_ = false;
  bool strikethrough_ = false;
};

using FontPtr = std::shared_ptr<Font>;

}  // namespace qm::platform
