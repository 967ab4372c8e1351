/*
 * Accepts text only when each character has a single-byte code.
 */
#include "platform/text_validator.h"

#include "platform/cp1252.h"

namespace platform {

QValidator::State SingleByteValidator::validate(QString& input, int&) const {
  return FromQString(input) ? Acceptable : Invalid;
}

}  // namespace platform
