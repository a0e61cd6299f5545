#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class App;

namespace engine {
class Clip;
class QrClip;
} // namespace engine

// The results QR code of the solo games, with the guest's name entry. The
// clip `clipQrCode` of the results panel in `app.bilan` shows one of four
// states: 1 a pupil's code, 2 the guest's request button, 3 the guest's
// names, 4 the guest's code.
class QrCodePanel : public QObject {
    Q_OBJECT
  public:
    explicit QrCodePanel(App& app);

    // Called once by a solo results screen (mode 1 Tables quiz, 2 Target
    // number, 3 Dominoes) once `app.bilan` is shown with its fields filled in.
    void gestionqrcode(int mode);
    void encodeCodeQR(int mode, const QString& nom, const QString& prenom);
    void createCodeQR();
    void annuleCodeQR();
    void valideCodeQR();
    void editCodeQR();

    // The record of a mode as the code would hold it now, from the App's
    // fields and the results panel's texts.
    QString recordFor(int mode, const QString& nom, const QString& prenom) const;

    static constexpr int kMinNameLength = 3;

  private:
    engine::Clip* clipQrCode() const;
    QString panelText(const QString& field) const;
    void attachEntry();
    void detachEntry();
    void fillEntry();

    App& app_;
    QPointer<engine::Clip> clip_;
    QMetaObject::Connection create_, annule_, valide_, edit_, submitNom_, submitPrenom_;
};
