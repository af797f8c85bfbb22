#pragma once
#include <QString>
#include <QStringList>

#include <string>

namespace orvela::relatorios {

// Small builders of the HTML subset QTextDocument lays out. Every value
// passes through `texto`, so a name with '<' or '&' prints as typed.
QString texto(const std::string& s);
QString titulo(const QString& s);     // section heading
QString subtitulo(const QString& s);  // smaller heading
QString paragrafo(const QString& s);
// "Rótulo: valor" pairs in two columns per line.
QString pares(const QList<QPair<QString, QString>>& campos, int colunas = 2);

// A table with a header row; cells are already HTML.
class Tabela {
public:
    explicit Tabela(const QStringList& cabecalho, const QList<int>& larguras = {});
    void linha(const QStringList& celulas);
    bool vazia() const { return linhas_ == 0; }
    QString html() const;

private:
    QString html_;
    int linhas_ = 0;
};

}  // namespace orvela::relatorios
