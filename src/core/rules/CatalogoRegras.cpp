/*
 * Builds the single catalogue of named functions the rules can call, and the context those
 * functions receive. Each entry pairs a name and its argument names with a function that takes the
 * argument texts and a ContextoRegras and returns a text. instancia fills the catalogue once, on
 * first use, with the primitives, the declaration rules and the bond rules, in that order. procura
 * returns the first entry with a given name, so an earlier registration hides a later one of the
 * same name. ContextoRegras supplies its references lazily, either the ones it was given or ones
 * built from tables it opens on first need.
 */
#include "core/rules/CatalogoRegras.h"

#include "core/rules/Primitivas.h"

namespace orvela {

// ---- context ------------------------------------------------------------------

ContextoRegras::ContextoRegras(AbreTabelas abreTabelas) : abreTabelas_(std::move(abreTabelas)) {}

// The given Referencias are only pointed to, so they must outlive this context.
ContextoRegras::ContextoRegras(const Referencias& referencias) : referencias_(&referencias) {}

ContextoRegras::~ContextoRegras() = default;

const Referencias& ContextoRegras::referencias()
{
    // The first call decides what to use: tables opened through abreTabelas_ and kept in tabelas_
    // for the life of the context, or else a default Referencias. Every later call returns that
    // same object.
    if (!referencias_) {
        if (abreTabelas_) {
            tabelas_ = abreTabelas_();
            proprias_ = std::make_unique<Referencias>(*tabelas_);
        } else {
            proprias_ = std::make_unique<Referencias>();
        }
        referencias_ = proprias_.get();
    }
    return *referencias_;
}

const ConfiguracaoNomes& ContextoRegras::nomes()
{
    // Until defineNomes is called, the default configuration is used.
    if (nomes_)
        return *nomes_;
    return ConfiguracaoNomes::padrao();
}

void ContextoRegras::defineNomes(ConfiguracaoNomes cfg)
{
    nomes_ = std::make_unique<ConfiguracaoNomes>(std::move(cfg));
}

// ---- catalogue ----------------------------------------------------------------

void CatalogoRegras::adiciona(std::string nome, std::vector<std::string> argumentos,
                              decltype(EntradaCatalogo::funcao) funcao)
{
    // Names are not checked for duplicates; procura finds only the first of them.
    entradas_.push_back({std::move(nome), std::move(argumentos), std::move(funcao)});
}

const EntradaCatalogo* CatalogoRegras::procura(std::string_view nome) const
{
    // A linear search returns the first entry registered with the name, or null.
    for (const auto& e : entradas_)
        if (e.nome == nome)
            return &e;
    return nullptr;
}

const CatalogoRegras& CatalogoRegras::instancia()
{
    // As a function-local static, the catalogue is filled once, and the language makes that first
    // initialisation thread-safe.
    static const CatalogoRegras c = [] {
        CatalogoRegras c;
        catalogaPrimitivas(c);
        catalogaRegrasDeclaracao(c);
        catalogaRegrasVinculo(c);
        return c;
    }();
    return c;
}

// ---- primitives -----------------------------------------------------------------

void catalogaPrimitivas(CatalogoRegras& c)
{
    using Args = const std::vector<std::string>&;
    using Ctx = ContextoRegras&;
    // Wraps a yes/no check of one text as an entry with the argument "texto", turning its answer
    // into text with textoLogico.
    auto predicado = [&c](const char* nome, bool (*f)(std::string_view)) {
        c.adiciona(nome, {"texto"}, [f](Args a, Ctx) { return textoLogico(f(a[0])); });
    };
    // Wraps a text-to-text function as a one-argument entry with the argument name given.
    auto texto = [&c](const char* nome, const char* arg, std::string (*f)(std::string_view)) {
        c.adiciona(nome, {arg}, [f](Args a, Ctx) { return f(a[0]); });
    };
    // A check-digit function's char result becomes a one-character text.
    auto digito = [&c](const char* nome, char (*f)(std::string_view)) {
        c.adiciona(nome, {"digitos"}, [f](Args a, Ctx) { return std::string(1, f(a[0])); });
    };
    // Reads a width argument through ValorNumerico(s, 0) and narrows it to int.
    auto largura = [](const std::string& s) { return int(ValorNumerico(s, 0)); };

    predicado("SoDigitos", SoDigitos);
    predicado("SoZeros", SoZeros);
    predicado("SoLetras", SoLetras);
    predicado("TextoImprimivel", TextoImprimivel);
    predicado("DigitosDiferentes", DigitosDiferentes);
    predicado("SemRepeticao", SemRepeticao);
    predicado("NaoEhMatriz", NaoEhMatriz);
    predicado("ValidaCnpj", ValidaCnpj);
    predicado("ValidaCnpjTransmissao", ValidaCnpjTransmissao);
    predicado("ValidaCei", ValidaCei);
    predicado("ValidaCpf", ValidaCpf);
    predicado("ValidaPis", ValidaPis);
    predicado("DataValida", DataValida);
    predicado("EmailValido", EmailValido);
    // Both arguments go on as texts, in the order amount in cents, then month.
    c.adiciona("AbaixoDoMinimo", {"centavos", "mes"}, [](Args a, Ctx) {
        return textoLogico(AbaixoDoMinimo(std::string_view(a[0]), std::string_view(a[1])));
    });
    c.adiciona("AcimaDoTeto", {"centavos", "mes"}, [](Args a, Ctx) {
        return textoLogico(AcimaDoTeto(std::string_view(a[0]), std::string_view(a[1])));
    });
    // The month is read as a number, and the minimum wage is returned as decimal text.
    c.adiciona("SalarioMinimo", {"mes"},
               [](Args a, Ctx) { return std::to_string(SalarioMinimo(int(ValorNumerico(a[0], 0)))); });

    // The width is passed on as text, not converted.
    c.adiciona("ChecaNumerico", {"valor", "largura"},
               [](Args a, Ctx) { return ChecaNumerico(a[0], std::string_view(a[1])); });
    c.adiciona("ChecaNumericoCurto", {"valor", "largura"},
               [](Args a, Ctx) { return ChecaNumericoCurto(a[0], std::string_view(a[1])); });
    texto("ChecaDigitos", "valor", ChecaDigitos);
    texto("ChecaNome", "valor", ChecaNome);
    texto("ClassificaInscricao", "inscricao", ClassificaInscricao);
    c.adiciona("ClassificaInscricaoCpf", {"inscricao", "dica"},
               [](Args a, Ctx) { return ClassificaInscricaoCpf(a[0], std::string_view(a[1])); });

    digito("DigitoCnpj", DigitoCnpj);
    digito("DigitoCpf", DigitoCpf);
    digito("DigitoPis", DigitoPis);
    digito("DigitoCei", DigitoCei);

    texto("DataInvertida", "data", DataInvertida);
    c.adiciona("ContaPalavras", {"texto"}, [](Args a, Ctx) { return std::to_string(ContaPalavras(a[0])); });
    c.adiciona("CompletaZeros", {"texto", "n"},
               [largura](Args a, Ctx) { return CompletaZeros(a[0], largura(a[1])); });
    c.adiciona("CompletaBrancos", {"texto", "n"},
               [largura](Args a, Ctx) { return CompletaBrancos(a[0], largura(a[1])); });
    texto("TiraZerosEsquerda", "texto", TiraZerosEsquerda);
    c.adiciona("Brancos", {"n"}, [largura](Args a, Ctx) { return Brancos(largura(a[0])); });
    c.adiciona("Zeros", {"n"}, [largura](Args a, Ctx) { return Zeros(largura(a[0])); });
    texto("NomeMes", "mes", NomeMes);
    texto("FormataTelefone", "telefone", FormataTelefone);
    texto("FormataValor", "valor", FormataValor);
    texto("FormataValorLargo", "valor", FormataValorLargo);
    texto("FormataValor9Digitos", "centavos", FormataValor9Digitos);
    texto("FormataValor8Digitos", "centavos", FormataValor8Digitos);
    texto("FormataValorCentavos", "centavos", FormataValorCentavos);
    c.adiciona("FormataInscricao", {"numero", "tipo"},
               [](Args a, Ctx) { return FormataInscricao(a[0], a[1]); });
    c.adiciona("FormataInscricaoSemCpf", {"numero", "tipo"},
               [](Args a, Ctx) { return FormataInscricaoSemCpf(a[0], a[1]); });
    texto("FormataPis", "pis", FormataPis);
    texto("FormataData", "data", FormataData);

    // The raw-buffer primitives, over the argument's bytes.
    auto numero = [](const std::string& s) { return std::size_t(ValorNumerico(s, 0)); };
    // These primitives get the argument's data pointer and size, so every byte of the text counts,
    // NUL bytes included.
    c.adiciona("BufferNumerico", {"texto"},
               [](Args a, Ctx) { return textoLogico(BufferNumerico(a[0].data(), a[0].size())); });
    c.adiciona("TamanhoNumerico", {"texto"},
               [](Args a, Ctx) { return std::to_string(TamanhoNumerico(a[0].data(), a[0].size())); });
    c.adiciona("TemQuebraLinha", {"texto"},
               [](Args a, Ctx) { return textoLogico(TemQuebraLinha(a[0].data(), a[0].size())); });
    // The position and the length are read as numbers before the copy.
    c.adiciona("CopiaBuffer", {"texto", "posicao", "tamanho"}, [numero](Args a, Ctx) {
        return CopiaBuffer(a[0].data(), a[0].size(), numero(a[1]), numero(a[2]));
    });
    c.adiciona("BufferImprimivel", {"texto"},
               [](Args a, Ctx) { return textoLogico(BufferImprimivel(a[0].data(), a[0].size())); });
    c.adiciona("TamanhoImprimivel", {"texto"},
               [](Args a, Ctx) { return std::to_string(TamanhoImprimivel(a[0].data(), a[0].size())); });
    c.adiciona("TipoFimLinha", {"texto", "indice"}, [numero](Args a, Ctx) {
        return std::to_string(TipoFimLinha(a[0].data(), a[0].size(), numero(a[1])));
    });
    // Only the low 8 bits of the number are kept: "300" becomes 300 & 0xFF = 44.
    c.adiciona("ByteHex", {"byte"},
               [numero](Args a, Ctx) { return ByteHex(static_cast<unsigned char>(numero(a[0]) & 0xFF)); });
}

}  // namespace orvela
