#pragma once

#include <QDrag>

class QImage;

/// A drag that carries a picture (a chart, a map) as image data.
class QXPictureDrag : public QDrag {
public:
  QXPictureDrag(QObject *source, const QImage &picture);
};
