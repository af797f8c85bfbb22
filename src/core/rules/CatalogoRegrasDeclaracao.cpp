/*
 * Fills the catalogue with the declaration rules so a caller can run each one by name over text
 * values. Each rule is bound to a name and an ordered list of argument names. Small local wrappers
 * adapt a rule function of one to four string views, optionally followed by the reference tables,
 * to the catalogue's single signature. Rules that need the base year or the name configuration get
 * their own lambda, which reads it from the context. Argument names only label positions: the n-th
 * text value always goes to the n-th parameter.
 */
#include "core/rules/CatalogoRegras.h"
#include "core/rules/RegrasDeclaracao.h"

namespace orvela {

// Each call to adiciona appends one entry and nothing here looks for a name already present, while
// lookup by name returns the first entry of that name, so a repeated name would leave the later
// registration unreachable.
void catalogaRegrasDeclaracao(CatalogoRegras& c)
{
    using Args = const std::vector<std::string>&;
    using Ctx = ContextoRegras&;
    using SV = std::string_view;
    // Rules of plain text arguments.
    auto r1 = [&c](const char* nome, const char* a, std::string (*f)(SV)) {
        // The function pointer is copied into the stored lambda because the entry outlives this
        // registration call, while the wrapper only borrows the catalogue. Arguments are indexed
        // without a size check, so a caller must pass at least as many values as names declared.
        c.adiciona(nome, {a}, [f](Args x, Ctx) { return f(x[0]); });
    };
    auto r2 = [&c](const char* nome, const char* a, const char* b, std::string (*f)(SV, SV)) {
        // x[0] and x[1] follow the order of a and b, so swapping the two names here would not swap
        // what the rule receives; only the labels would move.
        c.adiciona(nome, {a, b}, [f](Args x, Ctx) { return f(x[0], x[1]); });
    };
    auto r3 = [&c](const char* nome, std::vector<std::string> args, std::string (*f)(SV, SV, SV)) {
        // From three arguments on, the names come as a vector moved into the entry, and the listed
        // order must match the parameter order of f.
        c.adiciona(nome, std::move(args), [f](Args x, Ctx) { return f(x[0], x[1], x[2]); });
    };
    auto r4 = [&c](const char* nome, std::vector<std::string> args, std::string (*f)(SV, SV, SV, SV)) {
        c.adiciona(nome, std::move(args), [f](Args x, Ctx) { return f(x[0], x[1], x[2], x[3]); });
    };
    // Rules that read reference tables.
    auto t1 = [&c](const char* nome, const char* a, std::string (*f)(SV, const Referencias&)) {
        // The tables are fetched from the context when the rule runs, not at registration, so the
        // store behind them is opened only once some table rule is actually called.
        c.adiciona(nome, {a}, [f](Args x, Ctx ctx) { return f(x[0], ctx.referencias()); });
    };
    auto t2 = [&c](const char* nome, const char* a, const char* b,
                   std::string (*f)(SV, SV, const Referencias&)) {
        c.adiciona(nome, {a, b}, [f](Args x, Ctx ctx) { return f(x[0], x[1], ctx.referencias()); });
    };

    // Address and identity.
    c.adiciona("CriticaDaGeracao", {"DaGeracao"},
               [](Args x, Ctx ctx) { return CriticaDaGeracao(x[0], ctx.anoBase); });
    // anoBase is read from the context on every call, so setting contexto.anoBase before running
    // the rule changes the year these date checks compare against.
    c.adiciona("CriticaDaRetificacao", {"InRetificacao", "DaRetificacao"},
               [](Args x, Ctx ctx) { return CriticaDaRetificacao(x[0], x[1], ctx.anoBase); });
    r1("CriticaPrefixo", "NuPrefixoEstabelecimento", CriticaPrefixo);
    // The name check takes the inscription as its second argument and the context's name
    // configuration, which no wrapper passes, hence the explicit lambda.
    c.adiciona("CriticaNome", {"nome", "inscricao"},
               [](Args x, Ctx ctx) { return CriticaNome(x[0], x[1], ctx.nomes()); });
    r1("CriticaLogradouro", "logradouro", CriticaLogradouro);
    r1("CriticaNumeroEndereco", "numero", CriticaNumeroEndereco);
    r1("CriticaComplemento", "complemento", CriticaComplemento);
    r2("CriticaNumeroOuComplemento", "numero", "complemento", CriticaNumeroOuComplemento);
    r1("CriticaBairro", "bairro", CriticaBairro);
    r1("CriticaCep", "cep", CriticaCep);
    t1("CriticaMunicipio", "municipio", CriticaMunicipio);
    t2("CriticaNomeMunicipio", "nomeMunicipio", "municipio", CriticaNomeMunicipio);
    t1("CriticaUf", "SgUf", CriticaUf);
    t2("CriticaUfMunicipio", "municipio", "SgUf", CriticaUfMunicipio);
    // Three text arguments plus the tables fit none of the wrappers, so this entry binds them by
    // hand; "estrito" is passed through as text.
    c.adiciona("CriticaCepMunicipio", {"cep", "municipio", "estrito"},
               [](Args x, Ctx ctx) { return CriticaCepMunicipio(x[0], x[1], x[2], ctx.referencias()); });
    t2("CriticaCepUf", "cep", "CoUf", CriticaCepUf);
    r1("CriticaDdd", "ddd", CriticaDdd);
    r1("CriticaTelefone", "telefone", CriticaTelefone);
    r2("CriticaDddTelefone", "ddd", "telefone", CriticaDddTelefone);
    r2("CriticaDddUf", "ddd", "CoUf", CriticaDddUf);
    r1("CriticaEmail", "email", CriticaEmail);
    r1("CriticaTextoUso", "texto", CriticaTextoUso);
    r2("CriticaObrigatorio", "valor", "flag", CriticaObrigatorio);
    // Prints "status;codigo;nome do municipio;UF".
    c.adiciona("TCriticaTuka", {"municipio", "cep"}, [](Args x, Ctx ctx) {
        // A fresh TCriticaTuka is built over the tables on each call. Its four fields are joined
        // in fixed order with ';', so status S, code C, name N and state U print as "S;C;N;U", and
        // an empty field leaves two separators side by side.
        auto r = TCriticaTuka(ctx.referencias()).Critica(x[0], x[1]);
        return r.status + ";" + r.codigo + ";" + r.nomeMunicipio + ";" + r.sgUf;
    });

    // Responsible party.
    r1("CriticaTipoInscricaoResp", "InInscrResponsavel", CriticaTipoInscricaoResp);
    r2("CriticaInscricaoResp", "inscricao", "tipo", CriticaInscricaoResp);
    r1("CriticaCpfResponsavel", "CoCpfResponsavel", CriticaCpfResponsavel);
    r3("CriticaCpfInscricao", {"cpf", "inscricao", "tipo"}, CriticaCpfInscricao);
    r1("CriticaNomeResponsavel", "NoResponsavelDeclaracao", CriticaNomeResponsavel);
    r1("CriticaNascimento", "DaNascimento", CriticaNascimento);
    c.adiciona("CriticaMaioridade", {"DaNascimento"},
               [](Args x, Ctx ctx) { return CriticaMaioridade(x[0], ctx.anoBase); });
    r1("CriticaCrc", "CoCrea", CriticaCrc);
    r2("CriticaCrcRetificacao", "CoCrea", "indicador", CriticaCrcRetificacao);

    // Establishment.
    r1("CriticaTipoInscricaoEstab", "InInscrEstabelecimento", CriticaTipoInscricaoEstab);
    r2("CriticaInscricaoTipo", "inscricao", "tipo", CriticaInscricaoTipo);
    r1("CriticaCeiVinculado", "ceiVinculado", CriticaCeiVinculado);
    r2("CriticaCeiVinculadoTipo", "tipo", "ceiVinculado", CriticaCeiVinculadoTipo);
    t1("CriticaCnae", "CoCnae2", CriticaCnae);
    r2("CriticaCnaeNome", "CoCnae2", "nome", CriticaCnaeNome);
    t1("CriticaNatJur", "CoNaturezaJuridica", CriticaNatJur);
    r2("CriticaNatJurNome", "CoNaturezaJuridica", "nome", CriticaNatJurNome);
    r1("CriticaPorte", "InPorte", CriticaPorte);
    r1("CriticaOptanteSimples", "InOptanteSimples", CriticaOptanteSimples);
    r2("CriticaSimplesPorte", "InOptanteSimples", "InPorte", CriticaSimplesPorte);
    r1("CriticaAtividadeAnoBase", "InAtividadeAnoBase", CriticaAtividadeAnoBase);
    r1("CriticaSemEmpregados", "InTukaNegEstabelecimento", CriticaSemEmpregados);
    r3("CriticaSemEmpregadosTipo", {"indicador", "tipo", "inscricaoVinculada"}, CriticaSemEmpregadosTipo);
    r1("CriticaMesDataBase", "MeDataBase", CriticaMesDataBase);
    r2("CriticaMesDataBaseSemEmpregados", "MeDataBase", "InTukaNegEstabelecimento",
       CriticaMesDataBaseSemEmpregados);
    r4("CriticaEncerramento", {"InEncerramentoAtividade", "DaEncerramentoAtividade", "ano", "flagArquivo"},
       CriticaEncerramento);
    r1("CriticaParticipaPat", "InParticipaPAT", CriticaParticipaPat);
    r1("CriticaQtdPat", "quantidade", CriticaQtdPat);
    r3("CriticaTotalPat", {"InParticipaPAT", "NuVinculoPATMaior5", "NuVinculoPATMenor5"}, CriticaTotalPat);
    r1("CriticaPercentualPat", "percentual", CriticaPercentualPat);
    // Seven values by position: x[0] is the participation flag and x[1] to x[6] are the six
    // percentages in the order listed.
    c.adiciona("CriticaPercentuaisPat",
               {"InParticipaPAT", "PoServicoProprio", "PoAdmCozinha", "PoRefeicaoConvenio",
                "PoRefeicaoTransportadora", "PoCestaAlimento", "PoAlimentacaoConvenio"},
               [](Args x, Ctx) { return CriticaPercentuaisPat(x[0], x[1], x[2], x[3], x[4], x[5], x[6]); });
    r3("CriticaCentralizadora", {"CoCNPJCentralizada", "cnpjProprio", "flag"}, CriticaCentralizadora);

    // Union contributions.
    r4("CriticaCnpjEntidade", {"cnpj", "tipo", "flagA", "flagB"}, CriticaCnpjEntidade);
    r3("CriticaCnpjEntidadeProprio", {"cnpj", "inscricaoPropria", "flagA"}, CriticaCnpjEntidadeProprio);
    t1("CriticaEntidadeTrab", "cnpj", CriticaEntidadeTrab);
    t1("CriticaEntidadeEmpreg", "cnpj", CriticaEntidadeEmpreg);
    r1("CriticaValorEntidade", "valor", CriticaValorEntidade);
    r1("CriticaValorEntidadeVinc", "valor", CriticaValorEntidadeVinc);
    // Five text arguments exceed the r4 wrapper, so positions 0 to 4 are forwarded directly in the
    // listed order.
    c.adiciona("CriticaValorSemCnpj", {"cnpj", "valor", "tipo", "flag", "tipoVinculo"},
               [](Args x, Ctx) { return CriticaValorSemCnpj(x[0], x[1], x[2], x[3], x[4]); });
    // Six positional arguments; the last one is only the first digit of the legal nature code, so
    // the caller must cut it before calling.
    c.adiciona("CriticaSindicalCentralizada",
               {"CoCNPJSindical", "CoCNPJCentralizada", "InTukaNegEstabelecimento", "flag",
                "InOptanteSimples", "naturezaJuridicaPrimeiroDigito"},
               [](Args x, Ctx) { return CriticaSindicalCentralizada(x[0], x[1], x[2], x[3], x[4], x[5]); });
    r3("CriticaCentralizadaDupla", {"cnpj1", "cnpj2", "flag"}, CriticaCentralizadaDupla);
    r4("CriticaCentralizadaTipo", {"tipo", "cnpj", "InCentralizada", "flag"}, CriticaCentralizadaTipo);
    r1("CriticaSindicalizado", "indicador", CriticaSindicalizado);
    r3("CriticaSindicalizadoCnpj", {"cnpj", "indicador", "flagA"}, CriticaSindicalizadoCnpj);
    r2("CriticaSindicalizadoSeg", "cnpjSegundo", "indicador", CriticaSindicalizadoSeg);
    r2("CriticaSegundaAssociativa", "primeira", "segunda", CriticaSegundaAssociativa);
}

}  // namespace orvela
