// Decodes arbitrary bytes; the byte and text forms must agree and never grow the text.
#include "app/shared/QXTools.h"

#include <QString>

#include <cstdlib>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  // An exact-size copy, so reading past the end is caught.
  std::unique_ptr<char[]> copy(new char[size]);
  std::copy(data, data + size, copy.get());
  const std::string_view encoded(copy.get(), size);

  const std::string decoded = QXTools::EncodedURL2URL(encoded);
  if (decoded.size() > size)
    std::abort();
  std::string appended = "x";
  QXTools::EncodedURL2URL(encoded, appended);
  if (appended != "x" + decoded)
    std::abort();
  const QString text = QXTools::EncodedURL2URL(QString::fromLatin1(encoded.data(), qsizetype(size)));
  if (text != QString::fromLatin1(decoded.data(), qsizetype(decoded.size())))
    std::abort();
  return 0;
}
