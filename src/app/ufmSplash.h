#pragma once
#include <QWidget>

namespace orvela {

// Borderless, centred start-up picture on a teal background.
class TfmSplash : public QWidget {
public:
    TfmSplash();

protected:
    void paintEvent(QPaintEvent*) override;
};

}  // namespace orvela
