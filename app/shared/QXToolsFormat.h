#pragma once

#include <QString>

/// Number texts shared by every window and the charts.
namespace QXTools {

/// `number` written by a mask. In the mask "#" is a digit shown only when significant, "0" a
/// digit always shown, "," (anywhere before the point) groups the integer digits by three with
/// ",", the first "." is the decimal point, "-" shows a minus sign for a negative number and
/// "+" a plus or minus sign; a backslash takes the next character literally, and every other
/// character is copied as it stands. The leftmost integer digit place takes all the digits the
/// mask has no room for. The number is rounded (half away from zero) to the mask's decimal
/// places; "#" places after the point drop trailing zeros. Without a sign place a negative
/// number gets "-" before its digits. A result without any digit shows "0" in its last integer
/// place, so zero is never blank: Format(0, "#####") is "0", Format(0, "#.00") is ".00".
/// NaN and infinities give "NaN", "INF" and "-INF".
QString Format(double number, const QString &mask);

/// The default text of a number: whole values below 10^15 in magnitude as decimal integers
/// without grouping ("12", "-3"); any other value in its shortest round-trip form ("2.5",
/// "1e+15").
QString Str(double number);

} // namespace QXTools
