#pragma once

#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>

#include <atomic>
#include <memory>

namespace classroom {

// Reads the codes of a stream of frames (a camera's) away from the UI thread. A frame that
// comes while one is being read waits in place of the last one waiting: the reading never
// falls behind the camera, it skips frames. Each text is given once per scanner, however
// long its code is held in view.
class CodeScanner : public QObject {
    Q_OBJECT
  public:
    explicit CodeScanner(QObject* parent = nullptr);
    ~CodeScanner() override;

    // Any thread may offer frames; results come on the scanner's thread.
    void offer(const QImage& frame);
    // Frames read so far (tests and the benchmark).
    int framesRead() const { return framesRead_; }
    bool busy() const;
    // Forgets the texts given, so that a new session reports them again.
    void reset();

  signals:
    void codeSeen(const QString& text);

  private:
    struct Shared;
    void startNext();
    void done(const QStringList& texts);

    std::shared_ptr<Shared> shared_;
    QSet<QString> given_;
    int framesRead_ = 0;
};

} // namespace classroom
