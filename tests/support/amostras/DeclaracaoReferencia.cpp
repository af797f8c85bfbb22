// The fixed reference declaration. Its values are written out in full so that
// the golden file made from it changes only when the writer does.
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Transaction.h>

#include <initializer_list>
#include <utility>
#include <vector>

#include "amostras/AmostraDeclaracao.h"
#include "core/store/AcessoTabela.h"

namespace orvela::amostra {

namespace {

using Valores = std::vector<std::pair<const char*, const char*>>;

// Builds one row of table t by applying the lists in `partes` in order, so a later list overrides
// an earlier one on the same field. For example, kEstabelecimento then kEstabelecimento1 leaves
// NuVinculoPatMenor5 as "000003" and PoServicoProprio as "060", not "000000" and "000". A field
// named in no list keeps whatever the Registro built from t starts with.
Registro preenche(const Tabela& t, std::initializer_list<Valores> partes)
{
    Registro r(t);
    // The order of `partes` is the whole contract: shared defaults go first, the establishment key
    // next, and the row's own values last, so the most specific value wins.
    for (const auto& parte : partes)
        for (const auto& [campo, valor] : parte)
            r[campo] = valor;
    return r;
}

// The employer-side union entity. Establishment 1 names it for its union and association
// contributions, and establishment 2 names it for its assistance and confederation contributions.
// It is inserted into tbEmpreg before the declaration, so every entity the establishments name is
// listed in the reference tables.
const char* const kUniaoPatronal = "98765432000198";
// The workers' union entity. The first bond names it for its union and first association
// contributions, and the fifth bond for its assistance and confederation contributions. It is
// inserted into tbTrab for the same reason as the employer entity.
const char* const kUniaoEmpregados = "13579246000101";

// This is the only part passed for the BD8Resp row, so any field of that table left out here keeps
// the record's initial value.
const Valores kResponsavel = {
    {"CoCgcCeiResponsavel", "11222333000181"},
    {"InInscrResponsavel", "1"},
    {"NoResponsavelArquivo", "Contabilidade Tres Irmaos Ltda"},
    {"EdLogradouroRespArquivo", "Rua Conselheiro Crispiniano"},
    {"NuLogradouroRespArquivo", "000404"},
    {"TxComplementoRespArquivo", "cj 12"},
    {"NoBairroRespArquivo", "Republica"},
    {"CoCepRespArquivo", "01037001"},
    {"CoMunicipioRespArquivo", "3550308"},
    {"NoMunicipioRespArquivo", "São Paulo"},
    {"SgUfRespArquivo", "SP"},
    {"NuFoneDDD", "11"},
    {"NuFoneAssinante", "33221100"},
    {"TxEMailRespArquivo", "declaracao@tresirmaos.com.br"},
    {"InReciboParaRespArquivo", "1"},
    {"InRetificacao", "0"},
    {"DaRetificacao", "00000000"},
    {"DaGeracao", "15012010"},
    {"NoResponsavelDeclaracao", "Conceicao Aparecida Muller"},
    {"CoCpfResponsavel", "52998224725"},
    {"CoCrea", "000000000000"},
    {"DaNascimentoRespArquivo", "07091968"},
};

// What both establishments share; each then sets its own.
const Valores kEstabelecimento = {
    {"AnBase", "2009"},
    {"CoCgcVinculado", "00000000000000"},
    {"InInscrEstabelecimento", "1"},
    {"InTukaNegEstabelecimento", "0"},
    {"CoNaturezaJuridica", "2062"},
    {"NuProprietEstabelecimento", "03"},
    {"MeDataBase", "05"},
    {"InAtividadeAnoBase", "1"},
    {"InCentralizada", "2"},
    {"NuVinculoPatMaior5", "000000"},
    {"NuVinculoPatMenor5", "000000"},
    {"PoAdmCozinha", "000"},
    {"PoServicoProprio", "000"},
    {"PoRefeicaoConvenio", "000"},
    {"PoRefeicaoTransportadora", "000"},
    {"PoCestaAlimento", "000"},
    {"PoAlimentacaoConvenio", "000"},
    {"VaGlobalAssociativa", "000000000"},
    {"VaGlobalSindical", "000000000"},
    {"VaGlobalAssistencial", "000000000"},
    {"VaGlobalConfederativa", "000000000"},
};

// A bakery in São Paulo: PAT, union contributions of the employer, every
// optional text filled.
const Valores kEstabelecimento1 = {
    {"CoCgcCeiEstabelecimento", "11444777000161"},
    {"NuPrefixoEstabelecimento", "01"},
    {"NoRazaoEstabelecimento", "Padaria Pao de Acucar & Cia Ltda"},
    {"EdEstabelecimento", "Avenida Sao Joao"},
    {"NuEnderecoEstabelecimento", "001250"},
    {"TxComplemEstabelecimento", "Terreo, loja 2"},
    {"NoBairroEstabelecimento", "Santa Cecilia"},
    {"CoCepEstabelecimento", "01036100"},
    {"CoMunicipio", "3550308"},
    {"NoMunicEstabelecimento", "São Paulo"},
    {"SgUf", "SP"},
    {"NuDDD", "11"},
    {"NuTelefone", "36667788"},
    {"TxEmailEstabelecimento", "padaria@paodeacucar-cia.com.br"},
    {"CoCnae2", "4711302"},
    {"NuVinculosEstabelecimento", "000004"},
    {"NuEstrangeirosEstabelec", "00001"},
    {"InPorte", "2"},
    {"InOptanteSimples", "1"},
    {"InEncerramentoAtividade", "2"},
    {"DaEncerramentoAtividade", "00000000"},
    {"InParticipaPAT", "1"},
    {"NuVinculoPatMenor5", "000003"},
    {"NuVinculoPatMaior5", "000001"},
    {"PoServicoProprio", "060"},
    {"PoRefeicaoConvenio", "040"},
    {"InSindicalizada", "1"},
    {"CoCNPJSindical", kUniaoPatronal},
    {"VaGlobalSindical", "000045000"},
    {"CoCNPJAssociativa", kUniaoPatronal},
    {"VaGlobalAssociativa", "000012000"},
    {"TxUsoEstabelecimento", "LOJA-SP-01"},
};

// A restaurant in Rio de Janeiro that closed in November; the optional texts
// left empty.
const Valores kEstabelecimento2 = {
    {"CoCgcCeiEstabelecimento", "45678912000155"},
    {"NuPrefixoEstabelecimento", "00"},
    {"NoRazaoEstabelecimento", "Restaurante Mare Alta Ltda"},
    {"EdEstabelecimento", "Rua do Ouvidor"},
    {"NuEnderecoEstabelecimento", "000077"},
    {"NoBairroEstabelecimento", "Centro"},
    {"CoCepEstabelecimento", "20040030"},
    {"CoMunicipio", "3304557"},
    {"NoMunicEstabelecimento", "Rio de Janeiro"},
    {"SgUf", "RJ"},
    {"NuDDD", "21"},
    {"NuTelefone", "22334455"},
    {"CoCnae2", "5611201"},
    {"NuVinculosEstabelecimento", "000001"},
    {"NuEstrangeirosEstabelec", "00000"},
    {"InPorte", "1"},
    {"InOptanteSimples", "2"},
    {"InEncerramentoAtividade", "1"},
    {"DaEncerramentoAtividade", "30112009"},
    {"InParticipaPAT", "2"},
    {"InSindicalizada", "2"},
    {"CoCNPJAssistencial", kUniaoPatronal},
    {"VaGlobalAssistencial", "000009900"},
    {"CoCNPJConfederativa", kUniaoPatronal},
    {"VaGlobalConfederativa", "000003300"},
};

// A Brazilian employee present all year with no absence and no extra
// payment; each bond then sets what makes it differ.
const Valores kVinculo = {
    {"AnBase", "2009"},
    {"CoCgcVinculado", "00000000000000"},
    {"InInscrEstabelecimento", "1"},
    {"DaAdmissaoEmpregado", "01022005"},
    {"DaDesligamentoEmpregado", "0000"},
    {"CoNacionalidade", "10"},
    {"AnChegadaEmpregado", "0000"},
    {"CoInstrucao", "07"},
    {"SeCartTrabEmpregado", "00012"},
    {"CoTipoAdmissao", "2"},
    {"CoTipoSalarioContratual", "1"},
    {"HoSemanaisEmpregado", "44"},
    {"CoVinculo", "10"},
    {"CoCausaDesligamento", "00"},
    {"Me13AdiantamentoEmpregado", "11"},
    {"Me13ParcelaFinalEmpregado", "12"},
    {"CoTipoRaca", "2"},
    {"InDeficienteFisico", "2"},
    {"CoDeficienteFisico", "0"},
    {"VaAvisoPrevioEmpregado", "000000000"},
    {"InAlvaraEmpregado", "2"},
    {"CoMotivoPrimAfas", "00"},
    {"CoMotivoSeguAfas", "00"},
    {"CoMotivoTercAfas", "00"},
    {"DaInicioprimeiroAfas", "0000"},
    {"DaFinalPrimeiroAfas", "0000"},
    {"DaInicioSegundoAfas", "0000"},
    {"DaFinalSegundoAfas", "0000"},
    {"DaInicioTerceiroAfas", "0000"},
    {"DaFinalTerceiroAfas", "0000"},
    {"QtDiasAfas", "000"},
    {"VaGlobalSindical", "00000000"},
    {"VaGlobalPrimAssociativa", "00000000"},
    {"VaGlobalSegAssociativa", "00000000"},
    {"VaGlobalAssistencial", "00000000"},
    {"VaGlobalConfederativa", "00000000"},
    {"VaGlobalFerias", "00000000"},
    {"VaGlobalMultas", "00000000"},
    {"VaGlobalBcoHoras", "00000000"},
    {"VaGlobalDissidio", "00000000"},
    {"VaGlobalGratificacoes", "00000000"},
    {"QtCompBcoHoras", "00"},
    {"QtCompDissidio", "00"},
    {"QtCompGratificacoes", "00"},
    {"HoTrabalhadasJaneiro", "000"},
    {"HoTrabalhadasFevereiro", "000"},
    {"HoTrabalhadasMarco", "000"},
    {"HoTrabalhadasAbril", "000"},
    {"HoTrabalhadasMaio", "000"},
    {"HoTrabalhadasJunho", "000"},
    {"HoTrabalhadasJulho", "000"},
    {"HoTrabalhadasAgosto", "000"},
    {"HoTrabalhadasSetembro", "000"},
    {"HoTrabalhadasOutubro", "000"},
    {"HoTrabalhadasNovembro", "000"},
    {"HoTrabalhadasDezembro", "000"},
    {"InSindicalizadoVinculo", "2"},
};

// Ties a bond to the bakery. The CNPJ and prefix must stay equal to those in kEstabelecimento1;
// changing one side alone moves the bond to a key with no establishment row. CoMunicipioTrabalho
// repeats the establishment's CoMunicipio. It comes after kVinculo and before each bond's own
// list, so the fourth bond can still override the work city to "3304557".
const Valores kNoEstabelecimento1 = {
    {"CoCgcCeiEstabelecimento", "11444777000161"},
    {"NuPrefixoEstabelecimento", "01"},
    {"CoMunicipioTrabalho", "3550308"},
};
// Ties a bond to the restaurant in the same way, with the CNPJ and prefix copied from
// kEstabelecimento2. The fifth bond overrides CoMunicipioTrabalho with an empty string after this
// part.
const Valores kNoEstabelecimento2 = {
    {"CoCgcCeiEstabelecimento", "45678912000155"},
    {"NuPrefixoEstabelecimento", "00"},
    {"CoMunicipioTrabalho", "3304557"},
};

// The same pay every month of the year, and as the contract's.
Valores mesmoSalario(const char* v)
{
    // Thirteen pairs result: the twelve monthly pay fields and the contractual salary, all holding
    // v. A bond that stops being paid lists the affected months again in its own later list with
    // "000000000", and those zeros win. The second bond does this for October to December, and the
    // fifth for December.
    Valores m;
    // The literals stay alive for the program's lifetime, so storing the bare pointers in Valores
    // is fine. The fourth bond skips this helper and writes each month and its hourly contractual
    // salary itself.
    for (const char* c : {"VaJaneiroEmpregado", "VaFevereiroEmpregado", "VaMarcoEmpregado",
                          "VaAbrilEmpregado", "VaMaioEmpregado", "VaJunhoEmpregado", "VaJulhoEmpregado",
                          "VaAgostoEmpregado", "VaSetembroEmpregado", "VaOutubroEmpregado",
                          "VaNovembroEmpregado", "VaDezembroEmpregado", "VaSalContratualEmpregado"})
        m.emplace_back(c, v);
    return m;
}

}  // namespace

// Two steps in a fixed order. First the reference entities are written in their own committed
// transaction while the reference file is unlocked. Then the reference file is locked again, and
// the responsible party, two establishments and five bonds are written in a second transaction
// that is committed only at the end. Calling this twice on the same store inserts every row again.
void declaracaoReferencia(Store& store)
{
    // Each table description is looked up once by name and reused for every row of that kind;
    // "BD8Emp" serves both establishments and "BD8Vinc" serves all five bonds.
    const auto& esq = Esquema::instancia();
    const Tabela& tEmp = esq.tabela("BD8Emp");
    const Tabela& tVinc = esq.tabela("BD8Vinc");
    // The union entities the declaration names, as the reference tables would
    // list them. (The reference file is unlocked outside any transaction.)
    store.liberaReferencia(true);
    {
        // This transaction lives in its own block so it is committed and destroyed before
        // liberaReferencia(false) runs. The existing comment requires the unlocking to stay
        // outside any transaction, which is why the block sits between the two liberaReferencia
        // calls and not inside the second transaction.
        SQLite::Transaction tr(store.db());
        // Each reference row sets a single field; every other column of tbEmpreg and tbTrab keeps
        // the record's initial value.
        insere(store, preenche(esq.tabela("tbEmpreg"), {{{"CoCnpjEmpregador", kUniaoPatronal}}}));
        insere(store, preenche(esq.tabela("tbTrab"), {{{"CoCnpjTrabalhadores", kUniaoEmpregados}}}));
        // Without this commit, SQLiteCpp's Transaction rolls the two reference rows back when it
        // leaves scope, and the declaration would name entities that are not listed.
        tr.commit();
    }
    // Locks the reference file again before any declaration row is written, so the declaration
    // rows cannot touch the reference tables.
    store.liberaReferencia(false);
    // One transaction holds all eight declaration rows. If any insere throws, the Transaction
    // destructor rolls back the rows inserted so far, and the store keeps only the reference
    // entities committed above.
    SQLite::Transaction tr(store.db());

    // The responsible party goes in first, before the establishments and bonds of the same
    // declaration.
    insere(store, preenche(esq.tabela("BD8Resp"), {kResponsavel}));
    // Shared establishment values come first, then the bakery's own values. These replace the
    // zeroed PAT counts, the PAT percentages and the union and association totals from
    // kEstabelecimento.
    insere(store, preenche(tEmp, {kEstabelecimento, kEstabelecimento1}));
    // The restaurant's own list replaces only the assistance and confederation totals. Its PAT
    // counts and percentages and its union and association totals stay at the zeros from
    // kEstabelecimento.
    insere(store, preenche(tEmp, {kEstabelecimento, kEstabelecimento2}));

    // Full year, union member with every employee contribution, overtime,
    // an accented name and the employer's own reference.
    insere(store, preenche(tVinc, {kVinculo,
                                   kNoEstabelecimento1,
                                   mesmoSalario("000185050"),
                                   {{"CoPisPasepEmpregado", "12034567899"},
                                    {"NoEmpregado", "Jose da Conceicao Araujo"},
                                    {"CoCpfEmpregado", "11144477735"},
                                    {"DaNascimentoEmpregado", "23041975"},
                                    {"NuCartTrabEmpregado", "00123456"},
                                    {"CoCbo", "848305"},
                                    {"Va13AdiantamentoEmpregado", "000092525"},
                                    {"Va13ParcelaFinalEmpregado", "000092525"},
                                    {"InSexo", "1"},
                                    {"InSindicalizadoVinculo", "1"},
                                    {"CoCNPJSindical", kUniaoEmpregados},
                                    {"VaGlobalSindical", "00006168"},
                                    {"CoCNPJPrimAssociativa", kUniaoEmpregados},
                                    {"VaGlobalPrimAssociativa", "00012000"},
                                    {"HoTrabalhadasJaneiro", "012"},
                                    {"HoTrabalhadasDezembro", "020"},
                                    {"TxUsoEmpregado", "MAT-0001"}}}));
    // Dismissed without cause in September: notice pay, fine, holiday pay,
    // the collective agreement, hour bank and bonuses settled, the 13th paid
    // at dismissal, no pay after it.
    insere(store, preenche(tVinc, {kVinculo,
                                   kNoEstabelecimento1,
                                   mesmoSalario("000120000"),
                                   {{"CoPisPasepEmpregado", "12045678913"},
                                    {"NoEmpregado", "Ana Lucia Goncalves"},
                                    {"CoCpfEmpregado", "39053344705"},
                                    {"DaNascimentoEmpregado", "02111988"},
                                    {"NuCartTrabEmpregado", "07654321"},
                                    {"DaAdmissaoEmpregado", "10032007"},
                                    {"CoCbo", "513505"},
                                    {"CoCausaDesligamento", "11"},
                                    {"DaDesligamentoEmpregado", "3009"},
                                    {"VaOutubroEmpregado", "000000000"},
                                    {"VaNovembroEmpregado", "000000000"},
                                    {"VaDezembroEmpregado", "000000000"},
                                    {"Me13AdiantamentoEmpregado", "00"},
                                    {"Va13AdiantamentoEmpregado", "000000000"},
                                    {"Me13ParcelaFinalEmpregado", "09"},
                                    {"Va13ParcelaFinalEmpregado", "000090000"},
                                    {"VaAvisoPrevioEmpregado", "000120000"},
                                    {"VaGlobalMultas", "00096000"},
                                    {"VaGlobalFerias", "00160000"},
                                    {"VaGlobalDissidio", "00012000"},
                                    {"QtCompDissidio", "03"},
                                    {"VaGlobalBcoHoras", "00008000"},
                                    {"QtCompBcoHoras", "01"},
                                    {"VaGlobalGratificacoes", "00030000"},
                                    {"QtCompGratificacoes", "02"},
                                    {"InSexo", "2"},
                                    {"CoTipoRaca", "8"}}}));
    // A foreign employee with a disability and two absences.
    insere(store, preenche(tVinc, {kVinculo,
                                   kNoEstabelecimento1,
                                   mesmoSalario("000210000"),
                                   {{"CoPisPasepEmpregado", "12056789126"},
                                    {"NoEmpregado", "Hector Ramirez Pena"},
                                    {"CoCpfEmpregado", "24681357928"},
                                    {"DaNascimentoEmpregado", "15061979"},
                                    {"NuCartTrabEmpregado", "00987654"},
                                    {"CoNacionalidade", "21"},
                                    {"AnChegadaEmpregado", "2001"},
                                    {"CoCbo", "411010"},
                                    {"CoInstrucao", "09"},
                                    {"InDeficienteFisico", "1"},
                                    {"CoDeficienteFisico", "1"},
                                    {"CoTipoRaca", "4"},
                                    {"Va13AdiantamentoEmpregado", "000105000"},
                                    {"Va13ParcelaFinalEmpregado", "000105000"},
                                    {"InSexo", "1"},
                                    {"CoMotivoPrimAfas", "40"},
                                    {"DaInicioprimeiroAfas", "0203"},
                                    {"DaFinalPrimeiroAfas", "3103"},
                                    {"CoMotivoSeguAfas", "10"},
                                    {"DaInicioSegundoAfas", "0108"},
                                    {"DaFinalSegundoAfas", "1508"},
                                    {"QtDiasAfas", "045"}}}));
    // First job, admitted in June, paid by the hour, part time, working in
    // another city.
    insere(store, preenche(tVinc, {kVinculo,
                                   kNoEstabelecimento1,
                                   {{"CoPisPasepEmpregado", "12067891237"},
                                    {"NoEmpregado", "Luiza Fernandes"},
                                    {"CoCpfEmpregado", "98765432100"},
                                    {"DaNascimentoEmpregado", "30121990"},
                                    {"NuCartTrabEmpregado", "01112223"},
                                    {"SeCartTrabEmpregado", "00345"},
                                    {"DaAdmissaoEmpregado", "01062009"},
                                    {"CoTipoAdmissao", "1"},
                                    {"CoCbo", "784205"},
                                    {"CoInstrucao", "05"},
                                    {"CoTipoSalarioContratual", "5"},
                                    {"VaSalContratualEmpregado", "000000650"},
                                    {"HoSemanaisEmpregado", "20"},
                                    {"VaJaneiroEmpregado", "000000000"},
                                    {"VaFevereiroEmpregado", "000000000"},
                                    {"VaMarcoEmpregado", "000000000"},
                                    {"VaAbrilEmpregado", "000000000"},
                                    {"VaMaioEmpregado", "000000000"},
                                    {"VaJunhoEmpregado", "000056333"},
                                    {"VaJulhoEmpregado", "000056333"},
                                    {"VaAgostoEmpregado", "000056333"},
                                    {"VaSetembroEmpregado", "000056333"},
                                    {"VaOutubroEmpregado", "000056333"},
                                    {"VaNovembroEmpregado", "000056333"},
                                    {"VaDezembroEmpregado", "000056333"},
                                    {"Va13AdiantamentoEmpregado", "000016430"},
                                    {"Va13ParcelaFinalEmpregado", "000016430"},
                                    {"InSexo", "2"},
                                    {"CoTipoRaca", "6"},
                                    {"CoMunicipioTrabalho", "3304557"}}}));
    // Dismissed when the restaurant closed; assistance and confederation
    // contributions, the work city and the employer's reference left empty.
    insere(store, preenche(tVinc, {kVinculo,
                                   kNoEstabelecimento2,
                                   mesmoSalario("000098000"),
                                   {{"CoPisPasepEmpregado", "12078912346"},
                                    {"NoEmpregado", "Maria das Gracas Sousa"},
                                    {"CoCpfEmpregado", "13579246828"},
                                    {"DaNascimentoEmpregado", "12081963"},
                                    {"NuCartTrabEmpregado", "04445556"},
                                    {"DaAdmissaoEmpregado", "01031999"},
                                    {"CoCbo", "513505"},
                                    {"CoInstrucao", "03"},
                                    {"CoCausaDesligamento", "11"},
                                    {"DaDesligamentoEmpregado", "3011"},
                                    {"VaDezembroEmpregado", "000000000"},
                                    {"Me13AdiantamentoEmpregado", "06"},
                                    {"Va13AdiantamentoEmpregado", "000049000"},
                                    {"Me13ParcelaFinalEmpregado", "11"},
                                    {"Va13ParcelaFinalEmpregado", "000040833"},
                                    {"VaAvisoPrevioEmpregado", "000098000"},
                                    {"VaGlobalMultas", "00392000"},
                                    {"InSexo", "2"},
                                    {"CoTipoRaca", "9"},
                                    {"CoCNPJAssistencial", kUniaoEmpregados},
                                    {"VaGlobalAssistencial", "00002940"},
                                    {"CoCNPJConfederativa", kUniaoEmpregados},
                                    {"VaGlobalConfederativa", "00001960"},
                                    {"CoMunicipioTrabalho", ""}}}));
    // Commits the responsible party, both establishments and all five bonds together, so a reader
    // of the store sees either the whole reference declaration or none of it.
    tr.commit();
}

}  // namespace orvela::amostra
