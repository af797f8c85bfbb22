#pragma once
#include <QFont>
#include <QLabel>

namespace orvela {

// A wizard page's paragraph: wrapped, optionally named (for tests) and bold.
inline QLabel* textoPagina(const QString& t, const char* nome = nullptr, bool negrito = false)
{
    auto* l = new QLabel(t);
    l->setWordWrap(true);
    if (nome)
        l->setObjectName(QLatin1String(nome));
    if (negrito) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

}  // namespace orvela
