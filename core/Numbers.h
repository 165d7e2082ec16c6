#pragma once

#include <QString>

// How the hotel reads and shows numbers typed into its screens.
namespace Numbers {

// The leading-number rule: blanks, tabs and line breaks anywhere are ignored, the longest
// leading decimal number (sign, digits, one point, exponent) is taken, the rest ignored;
// an empty or non-numeric text reads as 0. " 1 500" -> 1500, "1,500" -> 1, "12abc" -> 12.
double leading(const QString& text);

// Strict reading: the whole text (blanks around it aside) must be a number in the
// locale's number format. Returns false and leaves *value alone otherwise.
bool strict(const QString& text, double* value);

// Shortest decimal text of the value with at most 15 significant digits, no grouping.
QString show(double value);

// Whole number nearest the value, a half going to the even neighbour (2.5 -> 2, 3.5 -> 4).
qint64 roundToWhole(double value);

} // namespace Numbers
