// Refuses, where it is typed or pasted, any character that has no
// single-byte code: texts are stored as bytes and are never silently
// replaced.
#pragma once

#include <QValidator>

namespace platform {

class SingleByteValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& pos) const override;
};

}  // namespace platform
