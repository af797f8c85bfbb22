#pragma once
#include <QString>

#include <filesystem>

class QWidget;

namespace orvela {

class Store;

// Screenshots of the analyser and partition wizards, each page reached by a
// real run over a sample file; nullptr for another name.
QWidget* janelaDoAnalisador(Store& store, QWidget* pai, const QString& nome);

// The sample declaration (two establishments, `vinculos` bonds, with an error
// when asked) put in the store and written as one file outside the
// transmission folder.
std::filesystem::path arquivoDeAmostra(Store& store, long vinculos, bool comErros);

// A file whose first line does not follow the layout.
std::filesystem::path arquivoForaDoLeiaute(Store& store);

}  // namespace orvela
