#include "interface_language/interface_h.h"

namespace qm {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

class FieldReader {
 public:
  explicit FieldReader(std::string_view text) : text_(text) {}

  bool AtEnd() const { return pos_ >= text_.size(); }

  std::string Next() {
    while (!AtEnd() && IsBlank(text_[pos_])) ++pos_;
    if (!AtEnd() && text_[pos_] == '"') return Quoted();
    return TakeUntil([](char c) { return c == ',' || IsLineEnd(c); });
  }

  // Steps over the comma or line end that closed a field. True when it was
  // a comma: another field follows, if only an empty one.
  bool EndField() {
    if (AtEnd()) return false;
    if (text_[pos_] == ',') {
      ++pos_;
      return true;
    }
    if (text_[pos_] == '\r') ++pos_;
    if (!AtEnd() && text_[pos_] == '\n') ++pos_;
    return false;
  }

 private:
  template <class Stop>
  std::string TakeUntil(Stop stop) {
    const std::size_t start = pos_;
    while (!AtEnd() && !stop(text_[pos_])) ++pos_;
    return std::string(text_.substr(start, pos_ - start));
  }

  // A quoted field runs on to its closing quote, over line ends too. A
  // quote that never closes would swallow the rest of the file, so that
  // field ends with its line instead.
  std::string Quoted() {
    ++pos_;  // the opening quote
    const bool closes = text_.find('"', pos_) != std::string_view::npos;
    std::string field = closes ? TakeUntil([](char c) { return c == '"'; }) : TakeUntil(IsLineEnd);
    if (closes) {
      ++pos_;
      // Whatever stands between the closing quote and the field's end
      // belongs to no description.
      TakeUntil([](char c) { return c == ',' || IsLineEnd(c); });
    }
    return field;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

std::vector<std::string> ReadDescriptions(std::string_view text, std::size_t limit) {
  std::vector<std::string> descriptions;
  FieldReader reader(text);
  bool fieldFollows = false;
  while (descriptions.size() < limit && (fieldFollows || !reader.AtEnd())) {
    descriptions.push_back(reader.Next());
    fieldFollows = reader.EndField();
  }
  return descriptions;
}

}  // namespace qm
