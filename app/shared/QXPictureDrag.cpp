/*
 * Makes a drag whose data is the given picture as image data; the drag owns the data object it is
 * handed.
 */
#include "app/shared/QXPictureDrag.h"

#include <QImage>
#include <QMimeData>

QXPictureDrag::QXPictureDrag(QObject *source, const QImage &picture) : QDrag(source) {
  auto *data = new QMimeData;
  data->setImageData(picture);
  setMimeData(data);
}
