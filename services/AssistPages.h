#pragma once

#include <QString>

/// The texts of the assistant's pages: a one-line heading and a body of a few paragraphs
/// each. They are constants; nothing shows or changes them but the assistant.
class AssistPages {
public:
  static constexpr int kPageCount = 5;

  /// The heading of page 1 to 5; empty for any other number.
  static QString Heading(int page);
  /// The body of page 1 to 5; empty for any other number.
  static QString Body(int page);
};
