#pragma once

#include <QDate>
#include <QString>

#include <optional>
#include <string>
#include <string_view>

/// Shared text, date and URL helpers without state. Other files add further helpers to the
/// namespace.
namespace QXTools {

/// The text without its last n characters (UTF-16 units). n <= 0 gives the text unchanged,
/// n >= its length the empty text.
QString LeftBut(const QString &text, int n);
/// The text without its first n characters; the same bounds as `LeftBut`.
QString RightBut(const QString &text, int n);
/// The longest beginning of the text of at most `length` UTF-16 units that ends between two
/// characters as a reader sees them: never inside a surrogate pair, nor between a letter and its
/// combining marks or the parts of an emoji sequence. The text itself when it is no longer; the
/// empty text when not even its first character fits.
QString LeftWholeCharacters(const QString &text, qsizetype length);
/// `LeftWholeCharacters`, but a first character longer than `length` (a letter with thousands of
/// marks) is cut between code points rather than lost, for a text cut to a bound it already passed.
QString LeftWhole(const QString &text, qsizetype length);
/// Byte forms of the two for log text (one character per byte).
std::string_view LeftBut(std::string_view text, int n);
std::string_view RightBut(std::string_view text, int n);

/// A "month/day/year" date: exactly three parts of ASCII digits alone, month and day one or two
/// digits, the year four ("1/1/05", "1/1/02005", " 1/1/2005" and "1x/1/2005" are none). None
/// unless the parts name a real day: 2/30 or 13/1 give none instead of rolling over.
std::optional<QDate> GetDateForUSDateString(const QString &text);

/// Decodes URL escapes of log text: "+" becomes a blank, "%" and two hex digits (either case)
/// become the byte they name. A "%" not followed by two hex digits is no escape: it is copied as
/// it stands and the bytes after it are decoded as usual ("%GG" stays "%GG"), so distinct texts
/// stay distinct. Nothing is decoded twice (%2541 gives %41). Appends the result to `out`.
void EncodedURL2URL(std::string_view encoded, std::string &out);
std::string EncodedURL2URL(std::string_view encoded);
/// The same on the characters of a text; an escape gives the ISO Latin-1 character of its byte.
/// For Latin-1 text this equals the byte form.
QString EncodedURL2URL(const QString &encoded);

/// Whether the host part of an address (from "://" to the first "/", "?" or "#") holds user
/// information ("@") or a backslash, which browsers read as "/": such an address opens another
/// host than the one a reader sees in it. False for a text without "://".
bool HostPartMisleads(const QString &address);

} // namespace QXTools
