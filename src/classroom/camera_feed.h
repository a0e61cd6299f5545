#pragma once

#include <QImage>
#include <QObject>

#include <memory>

class QCamera;
class QMediaCaptureSession;
class QVideoSink;

namespace classroom {

// The one piece that talks to a camera: it starts the system's default camera and hands
// on its frames as pictures. Everything behind it is fed frames and tested with them.
class CameraFeed : public QObject {
    Q_OBJECT
  public:
    explicit CameraFeed(QObject* parent = nullptr);
    ~CameraFeed() override;

    // Whether the system lists a camera at all.
    static bool available();
    // False, with `error` said, when there is no camera or the system refuses it.
    bool start(QString* error);
    void stop();

  signals:
    void frame(const QImage& image);
    void failed(const QString& reason);

  private:
    std::unique_ptr<QMediaCaptureSession> session_;
    std::unique_ptr<QCamera> camera_;
    std::unique_ptr<QVideoSink> sink_;
};

} // namespace classroom
