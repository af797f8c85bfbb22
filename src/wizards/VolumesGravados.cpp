/*
 * Formats the list of written volumes for a wizard's last page: the folder, taken from the first
 * volume, then each file name indented on its own line. A label is built to show that text as
 * plain, selectable text.
 */
#include "wizards/VolumesGravados.h"

#include <QDir>
#include <QLabel>

namespace orvela {

QString textoVolumesGravados(const std::vector<VolumeGravado>& volumes)
{
    if (volumes.empty())
        return {};
    // Only the first volume's folder is shown, in the platform's separators.
    const QString pasta =
        QDir::toNativeSeparators(QString::fromStdString(volumes.front().caminho.parent_path().string()));
    // One volume gives "Arquivo gravado na pasta <pasta>:\n    <nome>"; more volumes use the
    // plural heading with one line each.
    QString t = (volumes.size() == 1 ? QStringLiteral("Arquivo gravado na pasta %1:")
                                     : QStringLiteral("Arquivos gravados na pasta %1:"))
                    .arg(pasta);
    for (const auto& v : volumes)
        t += QStringLiteral("\n    ") + QString::fromStdString(v.caminho.filename().string());
    return t;
}

QLabel* rotuloVolumesGravados()
{
    auto* l = new QLabel;
    l->setObjectName(QStringLiteral("lbPastaVolumes"));
    l->setWordWrap(true);
    // Plain text keeps a file name from being read as markup.
    l->setTextFormat(Qt::PlainText);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

}  // namespace orvela
