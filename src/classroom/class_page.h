#pragma once

#include "accounts/password_keypad.h"
#include "classroom/class_store.h"
#include "classroom/class_table.h"
#include "classroom/importer.h"
#include "engine/clip.h"
#include "engine/text_field.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class App;
class AIRScroll;

namespace classroom {

class CameraFeed;
class CodeScanner;

// "Ma classe": the teacher's page. Behind a teacher code chosen at its first opening, it
// collects the pupils' results (pictures, pasted text, the camera) into a table with a row
// per pupil, opens a pupil's results, deletes after a confirmation and exports to CSV.
class ClassPage : public QObject {
    Q_OBJECT
  public:
    explicit ClassPage(App& app);
    ~ClassPage() override;

    enum class Step { Closed, ChooseCode, ConfirmCode, EnterCode, Class, Pupil };
    Step step() const { return step_; }

    // From the side panel: the page over an emptied menu.
    void open();
    // Back to the main menu.
    void close();

    // The ways in; each result is kept once, and each new one is said on the page.
    QList<Outcome> importFiles(const QStringList& paths);
    QList<Outcome> importText(const QString& text);
    QList<Outcome> importImage(const QImage& image);

    // The class table.
    void sortBy(SortKey::Column column, int mode = 1);
    const QList<PupilRow>& rows() const { return rows_; }
    void openPupil(int row);
    // Each asks first, then acts once the teacher confirms.
    void askRemoveResult(const QString& line);
    void askRemovePupil();
    void askClear();
    bool exportTo(const QString& path);

    // The camera's view on the page; each frame shown and read for codes off the UI thread.
    // A code held in view is taken once.
    void openCameraView();
    void closeCameraView();
    void cameraFrame(const QImage& frame);
    bool cameraViewOpen() const { return !preview_.isNull(); }
    CodeScanner* scanner() { return scanner_.get(); }

    ClassStore& store() { return store_; }
    QPointer<engine::Clip> page;

    // The system's dialogs; tests put answers in their place.
    std::function<QStringList()> chooseFiles;
    std::function<QString()> chooseExportFile;
    std::function<QString()> clipboardText;

    // Seconds before a teacher code is heard again, from clock time `now`.
    double codeWait(double now);

  protected:
    // Pictures and text files dropped on the page come in like chosen ones.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void build();
    void showGate(Step step);
    void onCodeOk();
    void showClass();
    void showPupil();
    void refresh();
    void clearView();
    void say(const QString& line, const QColor& colour);
    void receive(const QList<Outcome>& outcomes);
    void confirm(const QString& question, const QString& action, std::function<bool()> act);
    void closeConfirm();
    void startCamera();
    engine::Clip* button(const QString& name, const QString& label, double w, const QColor& fill,
                         const QColor& text, std::function<void()> onTap);
    void release();

    App& app_;
    ClassStore store_;
    PasswordKeypad keypad_;
    std::unique_ptr<AIRScroll> scroll_;
    std::unique_ptr<CodeScanner> scanner_;
    std::unique_ptr<CameraFeed> camera_;
    QPointer<engine::Clip> preview_;
    QImage lastFrame_;
    Step step_ = Step::Closed;
    QString firstCode_;
    double lastFailureAt_ = -1;
    QList<PupilRow> rows_;
    SortKey sort_;
    int pupil_ = -1;
    QPointer<engine::Clip> view_, confirm_;
    QPointer<engine::TextField> status_;
    std::vector<QMetaObject::Connection> conns_, viewConns_, confirmConns_;
    bool confirming_ = false;
};

// Puts the page behind the side panel's "Ma classe" entry.
void registerClassroom(App& app);

} // namespace classroom
