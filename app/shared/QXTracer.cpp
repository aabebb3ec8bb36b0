/*
 * Renders the global trace list as slash-prefixed decimal numbers.
 */
#include "app/shared/QXTracer.h"

std::vector<int32_t> QXTracer::myTrace;

QString QXTracer::GetTrace() {
  QString text;
  for (int32_t value : myTrace) {
    text += QLatin1Char('/');
    text += QString::number(value);
  }
  return text;
}
