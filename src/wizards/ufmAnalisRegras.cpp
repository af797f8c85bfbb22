/*
 * Shows a dialog explaining, in read-only text, how the file's establishments are brought into the
 * store: an existing one keeps its employer data and gains only the links it lacks, and a new one
 * comes in whole. Confirma accepts and Cancelar rejects, so the caller reads the choice from the
 * dialog's result.
 */
#include "wizards/ufmAnalisRegras.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "core/common/Programa.h"

namespace orvela {

TfmAnalisRegras::TfmAnalisRegras(QWidget* pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("TfmAnalisRegras"));
    setWindowTitle(QStringLiteral("Acertando o arquivo através do ORVELA"));
    auto* l = new QVBoxLayout(this);
    auto* regras = new QTextEdit;
    regras->setObjectName(QStringLiteral("meRegras"));
    regras->setReadOnly(true);
    // %1 is replaced by AnoBase, so the message names the base year the program works with.
    regras->setPlainText(
        QStringLiteral(
            "Todos os estabelecimentos do arquivo serão importados para a base de dados do ORVELA%1:\n\n"
            "- o estabelecimento que já existe na base de dados mantém os seus dados de empregador e recebe "
            "apenas os "
            "vínculos que ainda não possui;\n"
            "- o estabelecimento que não existe na base de dados é importado com todos os seus dados e "
            "vínculos.\n\n"
            "Depois da importação, corrija as informações através da opção Declaração ... Abrir, verifique a "
            "declaração (Verificar) e grave o arquivo novamente (Gravar Declaração).\n\n"
            "Clique em <Confirma> para prosseguir ou em <Cancelar> para voltar.")
            .arg(AnoBase));
    l->addWidget(regras, 1);
    auto* botoes = new QHBoxLayout;
    auto* confirma = new QPushButton(QStringLiteral("C&onfirma"));
    confirma->setObjectName(QStringLiteral("bbConfirma"));
    auto* cancela = new QPushButton(QStringLiteral("&Cancelar"));
    cancela->setObjectName(QStringLiteral("bbCancelar"));
    // As the default button, Confirma is pressed by Enter anywhere in the dialog.
    confirma->setDefault(true);
    connect(confirma, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancela, &QPushButton::clicked, this, &QDialog::reject);
    botoes->addStretch();
    botoes->addWidget(confirma);
    botoes->addWidget(cancela);
    l->addLayout(botoes);
    resize(520, 340);
    // Focus is set last, after every widget is in place, so the keyboard starts on Confirma and
    // not on the text.
    confirma->setFocus();
}

}  // namespace orvela
