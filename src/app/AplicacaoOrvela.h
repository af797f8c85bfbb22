#pragma once
#include <QApplication>

namespace orvela {

// The application object: every error that escapes a command reaches the
// general error handler here instead of unwinding through the event loop.
class AplicacaoOrvela : public QApplication {
public:
    AplicacaoOrvela(int& argc, char** argv);
    bool notify(QObject* receptor, QEvent* evento) override;
};

// Portuguese texts for Qt's own buttons and dialogs.
void carregaTraducoes(QCoreApplication& app);

}  // namespace orvela
