/*
 * Runs the field checks of the responsible party's data over a copied set of controls and a shared
 * record. mostraRegistro fills the controls from the record. Each per-field check reads its
 * control and calls a rule function. Any code other than kSemOcorrencia goes to conv_.falha
 * together with the control to focus, and the check returns falha's result. On success, several
 * checks rewrite the control in its tidied or masked form, and some write into the record. todas
 * chains the checks in form order; normaliza copies the controls into the record and then
 * normalises it.
 */
#include "forms/ugCriticaResp.h"

#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>
#include <QRadioButton>

#include "core/common/Codigos.h"
#include "core/common/Programa.h"
#include "core/rules/ClasseInscricao.h"
#include "core/rules/CriticaResponsavel.h"
#include "core/rules/Primitivas.h"
#include "core/rules/RegrasDeclaracao.h"
#include "ui/ConvencoesFormulario.h"

namespace orvela {

namespace {

// The code of a check that found nothing.
const QString kMascara14 = QStringLiteral("99999999999999;0;_");
// These are the input masks of the inscription and CPF fields, converted by
// ConvencoesFormulario::mascaraQt before use. The plain digit runs are used while typing, and the
// punctuated masks are used once a value is shown or has passed its check.
const QString kMascaraCnpj = QStringLiteral("99\\.999\\.999\\/9999\\-99;0;_");
const QString kMascaraCei = QStringLiteral("99999\\.99999\\-99;0;_");
const QString kMascaraCpf = QStringLiteral("999\\.999\\.999\\-99;0;_");
const QString kMascaraCpfDigitando = QStringLiteral("99999999999;0;_");

QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

// The mask is set before the text, so the value is laid into the new mask rather than the previous
// one.
void poeMascara(QLineEdit* campo, const QString& mascara, const std::string& valor)
{
    campo->setInputMask(ConvencoesFormulario::mascaraQt(mascara));
    campo->setText(q(valor));
}

// A number as the form shows it: without leading zeros ("0" for zeros);
// a value that is not all digits stays as it is, for the check to refuse.
std::string semZeros(std::string_view numero)
{
    // The value is trimmed first. An empty or non-digit value comes back only trimmed. For
    // example, " 00120 " gives "120", and "000" strips to empty and gives "0".
    auto t = Apara(numero);
    if (t.empty() || !SoDigitos(t))
        return std::string(t);
    auto r = TiraZerosEsquerda(t);
    return r.empty() ? "0" : r;
}

}  // namespace

CriticasResponsavel::CriticasResponsavel(ConvencoesFormulario& conv, const ControlesResponsavel& c,
                                         Registro& r, const Referencias& ref)
    : conv_(conv), c_(c), r_(r), ref_(ref)
{
}

std::string CriticasResponsavel::texto(const QLineEdit* e) const
{
    return std::string(Apara(e->text().toStdString()));
}

std::string CriticasResponsavel::digitos(const QLineEdit* e) const
{
    // This reads the control through ConvencoesFormulario::digitos rather than its raw text and
    // then trims. It is used for masked fields, so the record and the rules get the digits without
    // the mask's literals.
    return std::string(Apara(ConvencoesFormulario::digitos(e).toStdString()));
}

std::string CriticasResponsavel::tipo() const
{
    // This is the "valor" of the checked type item ("1", "3" or "4"). tipoEscolhido treats an
    // empty result as no type chosen.
    return ConvencoesFormulario::valorGrupo(c_.dbrTipoInscr).toStdString();
}

QWidget* CriticasResponsavel::itemTipo() const
{
    // This is where a type failure puts the focus: on the checked item, or on the first item when
    // none is checked.
    auto* b = c_.dbrTipoInscr->checkedButton();
    return b ? static_cast<QWidget*>(b) : c_.tipoCnpj;
}

void CriticasResponsavel::mostraRegistro()
{
    // Every control is cleared first, so the inscription, its hidden type text and the CPF stay
    // blank when the record holds no value for them, instead of keeping the previous record's
    // value.
    for (QLineEdit* e :
         {c_.edTipodeInscricao, c_.mdInscricao, c_.deNome, c_.deLogradouro, c_.deNumero, c_.deComplemento,
          c_.deBairro, c_.deCep, c_.deCodMunicipio, c_.deNomeMunicipio, c_.deUF, c_.deDDD, c_.deTelefone,
          c_.deCpfResponsavel, c_.deNomeResp, c_.deDataNascResp, c_.deEmail})
        e->clear();
    ConvencoesFormulario::marcaValor(c_.dbrTipoInscr, q(std::string(Apara(r_["InInscrResponsavel"]))));
    c_.deNome->setText(q(r_["NoResponsavelArquivo"]));
    c_.deLogradouro->setText(q(r_["EdLogradouroRespArquivo"]));
    // The house number is shown without leading zeros; for example, "00012" is shown as "12".
    c_.deNumero->setText(q(semZeros(r_["NuLogradouroRespArquivo"])));
    c_.deComplemento->setText(q(r_["TxComplementoRespArquivo"]));
    c_.deBairro->setText(q(r_["NoBairroRespArquivo"]));
    c_.deCep->setText(q(r_["CoCepRespArquivo"]));
    c_.deCodMunicipio->setText(q(r_["CoMunicipioRespArquivo"]));
    c_.deNomeMunicipio->setText(q(r_["NoMunicipioRespArquivo"]));
    c_.deUF->setText(q(r_["SgUfRespArquivo"]));
    c_.deDDD->setText(q(r_["NuFoneDDD"]));
    c_.deTelefone->setText(q(r_["NuFoneAssinante"]));
    c_.deNomeResp->setText(q(r_["NoResponsavelDeclaracao"]));
    c_.deDataNascResp->setText(q(r_["DaNascimentoRespArquivo"]));
    c_.deEmail->setText(q(r_["TxEMailRespArquivo"]));
    mostraInscricao();
    mostraCpf();
}

void CriticasResponsavel::transfereControles()
{
    // The inscription and the CPF are not copied here. inscricao and cpf write CoCgcCeiResponsavel
    // and CoCpfResponsavel when their checks pass.
    r_["InInscrResponsavel"] = tipo();
    r_["NoResponsavelArquivo"] = texto(c_.deNome);
    r_["EdLogradouroRespArquivo"] = texto(c_.deLogradouro);
    r_["NuLogradouroRespArquivo"] = texto(c_.deNumero);
    r_["TxComplementoRespArquivo"] = texto(c_.deComplemento);
    r_["NoBairroRespArquivo"] = texto(c_.deBairro);
    // Masked fields go into the record as digits only, without the mask's separators.
    r_["CoCepRespArquivo"] = digitos(c_.deCep);
    r_["CoMunicipioRespArquivo"] = digitos(c_.deCodMunicipio);
    r_["NoMunicipioRespArquivo"] = texto(c_.deNomeMunicipio);
    r_["SgUfRespArquivo"] = texto(c_.deUF);
    r_["NuFoneDDD"] = texto(c_.deDDD);
    r_["NuFoneAssinante"] = texto(c_.deTelefone);
    r_["TxEMailRespArquivo"] = texto(c_.deEmail);
    r_["NoResponsavelDeclaracao"] = texto(c_.deNomeResp);
    r_["DaNascimentoRespArquivo"] = digitos(c_.deDataNascResp);
}

void CriticasResponsavel::mostraInscricao()
{
    const std::string insc(Apara(r_["CoCgcCeiResponsavel"]));
    // With no stored inscription, the field and the type text stay as mostraRegistro cleared them.
    if (insc.empty())
        return;
    const std::string t(Apara(r_["InInscrResponsavel"]));
    if (t == "1") {
        poeMascara(c_.mdInscricao, kMascaraCnpj, insc);
        c_.edTipodeInscricao->setText(QStringLiteral("CNPJ"));
    } else if (t == "3") {
        // The stored value is 14 digits wide. For CEI the first two are dropped, and for the CPF
        // branch (any other type) the first three, so the value fits the 12-digit CEI mask or the
        // 11-digit CPF mask.
        poeMascara(c_.mdInscricao, kMascaraCei, insc.size() > 2 ? insc.substr(2) : insc);
        c_.edTipodeInscricao->setText(QStringLiteral("CEI"));
    } else {
        poeMascara(c_.mdInscricao, kMascaraCpf, insc.size() > 3 ? insc.substr(3) : insc);
        c_.edTipodeInscricao->setText(QStringLiteral("CPF"));
    }
}

void CriticasResponsavel::mostraCpf()
{
    const std::string cpf(Apara(r_["CoCpfResponsavel"]));
    // The mask is cleared before the text is set, so a value of any length shows as it is. Only an
    // exactly 11-digit CPF is then shown under the punctuated mask.
    c_.deCpfResponsavel->setInputMask(QString());
    c_.deCpfResponsavel->setText(q(cpf));
    if (cpf.size() == 11)
        poeMascara(c_.deCpfResponsavel, kMascaraCpf, cpf);
}

bool CriticasResponsavel::tipoEscolhido()
{
    if (tipo().empty()) {
        // When no type is chosen, the failure focuses the first item, and then the group is left
        // with nothing checked.
        conv_.falha("0049", c_.tipoCnpj);
        ConvencoesFormulario::desmarca(c_.dbrTipoInscr);
        return false;
    }
    return true;
}

bool CriticasResponsavel::entraInscricao()
{
    // While the field is being edited, it holds the bare digits under a 14-digit mask whatever the
    // type. The type check runs after the remasking.
    poeMascara(c_.mdInscricao, kMascara14, digitos(c_.mdInscricao));
    return tipoEscolhido();
}

void CriticasResponsavel::entraCpf()
{
    poeMascara(c_.deCpfResponsavel, kMascaraCpfDigitando, digitos(c_.deCpfResponsavel));
}

bool CriticasResponsavel::inscricao(bool aoSair)
{
    const std::string t = digitos(c_.mdInscricao);
    const int l = int(t.size());
    // t holds the typed digits and l their count. p holds the same digits completed with zeros to
    // 14, which is the width stored in the record and cut down for the CEI and CPF masks.
    const std::string p = CompletaZeros(t, 14);
    const std::string tp = tipo();
    bool doTipo = false;
    const std::string codigo = criticaInscricaoResponsavel(t, tp, &doTipo);
    // A code that concerns the number itself stops here, with the focus on the number. A code
    // flagged by doTipo still lets the number be stored and shown below and is reported afterwards
    // on the type item.
    if (codigo != kSemOcorrencia && !doTipo) {
        c_.edTipodeInscricao->clear();
        return conv_.falha(codigo, c_.mdInscricao);
    }
    // Accepted (perhaps for another type): show it with its own mask.
    const auto classe = classeInscricao(ClassificaInscricaoCpf(p, l));
    // The class comes from the padded digits and the typed length. Each plain class stores p, sets
    // the hidden type text and remasks the field for that type.
    if (classe == ClasseInscricao::Cnpj) {
        r_["CoCgcCeiResponsavel"] = p;
        c_.edTipodeInscricao->setText(QStringLiteral("CNPJ"));
        poeMascara(c_.mdInscricao, kMascaraCnpj, t);
    } else if (classe == ClasseInscricao::Cei) {
        r_["CoCgcCeiResponsavel"] = p;
        c_.edTipodeInscricao->setText(QStringLiteral("CEI"));
        poeMascara(c_.mdInscricao, kMascaraCei, p.substr(2));
    } else if (classe == ClasseInscricao::Cpf) {
        r_["CoCgcCeiResponsavel"] = p;
        c_.edTipodeInscricao->setText(QStringLiteral("CPF"));
        poeMascara(c_.mdInscricao, kMascaraCpf, p.substr(3));
    } else if (classe == ClasseInscricao::CnpjECei) {
        // When the digits can be read as either CNPJ or CEI, only a typed length of 14 or 12 is
        // stored. The chosen type then decides the mask. With 12 digits and neither type "1" nor
        // "3", the type text and the mask stay as they were.
        if (l == 14 || l == 12)
            r_["CoCgcCeiResponsavel"] = p;
        if (l == 14) {
            if (tp == "1") {
                c_.edTipodeInscricao->setText(QStringLiteral("CNPJ"));
                poeMascara(c_.mdInscricao, kMascaraCnpj, t);
            } else {
                c_.edTipodeInscricao->setText(QStringLiteral("CEI"));
                // With 14 digits and CEI chosen, the first two are dropped to fit the 12-digit CEI
                // mask.
                poeMascara(c_.mdInscricao, kMascaraCei, tp == "3" ? t.substr(2) : t);
            }
        } else if (l == 12) {
            if (tp == "1") {
                c_.edTipodeInscricao->setText(QStringLiteral("CNPJ"));
                poeMascara(c_.mdInscricao, kMascaraCnpj, p);
            } else if (tp == "3") {
                c_.edTipodeInscricao->setText(QStringLiteral("CEI"));
                poeMascara(c_.mdInscricao, kMascaraCei, t);
            }
        }
    }
    if (doTipo) {
        c_.edTipodeInscricao->clear();
        return conv_.falha(codigo, itemTipo());
    }
    // When the field is being left and the number was read as a CPF, the same digits are also
    // placed in the responsible's CPF field under the CPF mask. todas passes false, so this copy
    // is skipped there.
    if (aoSair && c_.edTipodeInscricao->text() == QLatin1String("CPF"))
        poeMascara(c_.deCpfResponsavel, kMascaraCpf, t);
    return true;
}

bool CriticasResponsavel::nome()
{
    const std::string n = texto(c_.deNome);
    // The name is checked against the inscription stored in the record, which inscricao updates,
    // and not against the inscription field's current text.
    if (auto c = CriticaNome(n, r_["CoCgcCeiResponsavel"]); c != kSemOcorrencia)
        return conv_.falha(c, c_.deNome);
    c_.deNome->setText(q(n));
    return true;
}

bool CriticasResponsavel::logradouro()
{
    const std::string l = texto(c_.deLogradouro);
    if (auto c = CriticaLogradouro(l); c != kSemOcorrencia)
        return conv_.falha(c, c_.deLogradouro);
    c_.deLogradouro->setText(q(l));
    return true;
}

bool CriticasResponsavel::numero()
{
    const std::string n = texto(c_.deNumero);
    if (auto c = criticaNumeroResponsavel(n); c != kSemOcorrencia)
        return conv_.falha(c, c_.deNumero);
    // An empty number stays empty instead of becoming "0" through semZeros.
    c_.deNumero->setText(q(n.empty() ? n : semZeros(n)));
    return true;
}

bool CriticasResponsavel::complemento()
{
    const std::string comp = texto(c_.deComplemento);
    // The complement rule also gets the number field's current text, since the two are checked
    // together.
    if (auto c = criticaComplementoResponsavel(texto(c_.deNumero), comp); c != kSemOcorrencia)
        return conv_.falha(c, c_.deComplemento);
    c_.deComplemento->setText(q(comp));
    return true;
}

bool CriticasResponsavel::bairro()
{
    const std::string b = texto(c_.deBairro);
    if (auto c = CriticaBairro(b); c != kSemOcorrencia)
        return conv_.falha(c, c_.deBairro);
    c_.deBairro->setText(q(b));
    return true;
}

bool CriticasResponsavel::cep()
{
    if (auto c = CriticaCep(digitos(c_.deCep)); c != kSemOcorrencia)
        return conv_.falha(c, c_.deCep);
    return true;
}

bool CriticasResponsavel::municipio()
{
    // The code is checked together with the CEP. The name and UF returned are shown and stored
    // whether or not the check passes. Status "0" and "4" pass; status "1" focuses the code field,
    // and any other status focuses the CEP.
    const auto res = TCriticaTuka(ref_).Critica(digitos(c_.deCodMunicipio), digitos(c_.deCep));
    c_.deNomeMunicipio->setText(q(res.nomeMunicipio));
    c_.deUF->setText(q(res.sgUf));
    r_["NoMunicipioRespArquivo"] = res.nomeMunicipio;
    r_["SgUfRespArquivo"] = res.sgUf;
    if (res.status == "0" || res.status == "4")
        return true;
    return conv_.falha(res.codigo, res.status == "1" ? c_.deCodMunicipio : c_.deCep);
}

bool CriticasResponsavel::escolheMunicipio(const QString& codigo)
{
    c_.deCodMunicipio->setText(codigo);
    // The chosen code is written to the record before the check, so it stays there even if the
    // check then fails.
    r_["CoMunicipioRespArquivo"] = codigo.toStdString();
    return municipio();
}

bool CriticasResponsavel::ddd(bool comAviso)
{
    const std::string d = texto(c_.deDDD);
    if (auto c = CriticaDdd(d); c != kSemOcorrencia)
        return conv_.falha(c, c_.deDDD);
    // The widget about to receive focus decides whether the advice is shown; there is none when
    // the user is heading for the wizard's forward button.
    QWidget* destino = QApplication::focusWidget();
    if (comAviso && !(c_.bbAvancar && destino == c_.bbAvancar)) {
        // The first two digits of the municipality code are given to the area-code rule. A code
        // from that rule only shows a message and does not fail the field.
        const std::string uf = digitos(c_.deCodMunicipio).substr(0, 2);
        if (auto c = CriticaDddUf(d, uf); c != kSemOcorrencia)
            conv_.mostraMensagem(c);  // advice only
    }
    return true;
}

bool CriticasResponsavel::telefone()
{
    const std::string t = texto(c_.deTelefone);
    // The telephone rule returns an optional failure that names a field. "NuFoneDDD" sends the
    // focus to the area code, and any other name sends it to the number.
    if (auto f = criticaTelefoneResponsavel(texto(c_.deDDD), t))
        return conv_.falha(f->codigo, f->campo == "NuFoneDDD" ? c_.deDDD : c_.deTelefone);
    return true;
}

bool CriticasResponsavel::email()
{
    const std::string e = texto(c_.deEmail);
    if (auto c = CriticaEmail(e); c != kSemOcorrencia)
        return conv_.falha(c, c_.deEmail);
    c_.deEmail->setText(q(e));
    return true;
}

bool CriticasResponsavel::nomeResponsavel()
{
    const std::string n = texto(c_.deNomeResp);
    if (auto c = CriticaNomeResponsavel(n); c != kSemOcorrencia)
        return conv_.falha(c, c_.deNomeResp);
    c_.deNomeResp->setText(q(n));
    return true;
}

bool CriticasResponsavel::cpf()
{
    const std::string d = digitos(c_.deCpfResponsavel);
    if (auto c = CriticaCpfResponsavel(d); c != kSemOcorrencia)
        return conv_.falha(c, c_.deCpfResponsavel);
    // Only a CPF that passes reaches the record, stored as bare digits and then shown punctuated.
    r_["CoCpfResponsavel"] = d;
    poeMascara(c_.deCpfResponsavel, kMascaraCpf, d);
    return true;
}

bool CriticasResponsavel::cpfInscricao()
{
    // The CPF is compared with the inscription's digits and the chosen type, and any failure is
    // reported on the CPF field.
    if (auto c = CriticaCpfInscricao(digitos(c_.deCpfResponsavel), digitos(c_.mdInscricao), tipo());
        c != kSemOcorrencia)
        return conv_.falha(c, c_.deCpfResponsavel);
    return true;
}

bool CriticasResponsavel::nascimento()
{
    const std::string d = digitos(c_.deDataNascResp);
    if (auto c = criticaNascimentoResponsavel(d); c != kSemOcorrencia)
        return conv_.falha(c, c_.deDataNascResp);
    return true;
}

bool CriticasResponsavel::todas()
{
    // The && chain stops at the first false, so the message and the focus belong to the first
    // failing field in form order. ddd(true) may still show its advice without failing.
    return tipoEscolhido() && inscricao(false) && nome() && logradouro() && numero() && complemento() &&
           bairro() && cep() && municipio() && ddd(true) && telefone() && email() && nomeResponsavel() &&
           cpf() && cpfInscricao() && nascimento();
}

void CriticasResponsavel::normaliza()
{
    // The controls are copied first, so normalizaResponsavel works on what is on screen.
    transfereControles();
    normalizaResponsavel(r_);
}

}  // namespace orvela
