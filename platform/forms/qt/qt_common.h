#pragma once
// Conversions at the renderer's boundary: the model holds Windows-1252 text, twips and the
// runtime's colour numbers (&H00BBGGRR); Qt wants UTF-8, pixels and QColor.
#include <QColor>
#include <QString>

#include <string>
#include <string_view>

#include "platform/text/vbtext.h"

namespace corvane::forms::qt {

inline constexpr int kTwipsPerPixel = 15;

inline int Px(double twips) { return static_cast<int>(twips / kTwipsPerPixel + (twips >= 0 ? 0.5 : -0.5)); }
inline double Twips(int px) { return static_cast<double>(px) * kTwipsPerPixel; }

inline QString Q(std::string_view cp1252) { return QString::fromStdString(text::Cp1252ToUtf8(cp1252)); }
inline std::string W(const QString& s) { return text::Utf8ToCp1252(s.toStdString()); }

// The runtime's colours keep red in the low byte. System colours (high bit set) are not numbers
// of a colour; they fall back to the palette (an invalid QColor).
inline QColor VbColor(long value) {
  if (value < 0 || value > 0xFFFFFF) return QColor();
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}

}  // namespace corvane::forms::qt
