#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include "games/common/qr_record.h"

class App;

namespace engine {
class Clip;
class QrClip;
} // namespace engine

// The results QR code of the solo games, with the guest's name entry. The
// clip `clipQrCode` of a results panel shows one of four states: 1 a pupil's
// code, 2 the guest's request button, 3 the guest's names, 4 the guest's code.
// The code is made from the game's result record alone. One for the App
// (app.shared<QrCodePanel>()): the guest's names stay for the run.
class QrCodePanel : public QObject {
    Q_OBJECT
  public:
    explicit QrCodePanel(App& app);

    // Called once by a solo results screen with its panel (holding
    // clipQrCode) and the record of the game just played.
    void show(engine::Clip* bilan, const qr::Record& record);
    void encodeCodeQR(const QString& nom, const QString& prenom);
    void createCodeQR();
    void annuleCodeQR();
    void valideCodeQR();
    void editCodeQR();

    // The text the code holds for these names.
    QString recordFor(const QString& nom, const QString& prenom) const;

    static constexpr int kMinNameLength = 3;

    // The guest's names, kept for the run only, and the mode of the last record.
    QString nom_qr, prenom_qr;
    int id_qr = 0;

  private:
    void attachEntry();
    void detachEntry();
    void fillEntry();

    App& app_;
    QPointer<engine::Clip> clip_;
    qr::Record record_;
    QMetaObject::Connection create_, annule_, valide_, edit_, submitNom_, submitPrenom_;
};
