#pragma once
#include <QString>

#include <functional>

class QBoxLayout;
class QPushButton;
class QWidget;

namespace orvela {

class Store;

// "Visualizar &Resumo", "&Salvar Resumo" and "&Etiqueta": the buttons of the
// last page of the wizards that write volumes, added to `linha`. They report
// on the protocol tables of the run just made; `nomeVolume` gives the name
// (without extension) of the first volume written, for the proposed PDF name.
void adicionaBotoesResumo(QBoxLayout* linha, Store& store, QWidget* pagina,
                          std::function<QString()> nomeVolume);

// A button that previews the errors (`erros`) or the warnings of the last
// consistency run ("rptErros" over te8errwa).
QPushButton* botaoAchados(Store& store, QWidget* pagina, const QString& texto, const char* nome, bool erros);

}  // namespace orvela
