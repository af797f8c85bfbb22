// Any byte string handed to the structure analysis as a declaration file:
// no crash, hang, leak or store error, and the outcome is always one of the
// documented ones with the tables that go with it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "core/common/Dialogos.h"
#include "core/declfile/ugAnaliseEstrutura.h"
#include "core/store/AcessoTabela.h"

namespace {

using namespace orvela;
namespace fs = std::filesystem;

struct Ambiente {
    fs::path pasta;
    std::unique_ptr<Store> store;
    fs::path arquivo;

    Ambiente()
    {
        // In memory when the system has it: each run makes and drops tables.
        fs::path raiz = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        pasta = raiz / ("orvela-fuzz-" + std::to_string(getpid()));
        fs::remove_all(pasta);
        // Empty reference tables: loading the delivered ones on every run
        // would cost more than the analysis; the look-ups still run.
        fs::create_directories(pasta / "instalados" / "reference");
        setenv("ORVELA_DATA_DIR", (pasta / "instalados").c_str(), 1);
        store = std::make_unique<Store>(ProgramFolder(pasta));
        arquivo = pasta / "entrada.txt";
    }
    ~Ambiente()
    {
        store.reset();
        std::error_code ec;
        fs::remove_all(pasta, ec);
    }
};

void falhou(const char* o_que)
{
    std::fprintf(stderr, "invariante violada: %s\n", o_que);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    static Ambiente amb;
    {
        std::ofstream f(amb.arquivo, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(dados), std::streamsize(tamanho));
    }
    // Both layouts and the import flag, chosen by the input's length so that
    // the bytes themselves stay a plain file.
    TAnaliseEstrutura analise;
    analise.setAnoAnterior(tamanho % 3 == 1);
    TAnaliseEstrutura::Opcoes op;
    op.importacao = tamanho % 2 == 1;
    DialogosFixos dialogos;
    Store& store = *amb.store;
    const auto r = analise.Analisa(store, amb.arquivo, op, semProgresso(), dialogos);

    const auto& esquema = Esquema::instancia();
    switch (r.resultado) {
    case kEstruturaComFalha: {
        if (!store.existeTabela("te8stru"))
            falhou("falha sem te8stru");
        const auto n = contaLinhas(store, esquema.tabela("te8stru"));
        if (n < 1 || n > 3)
            falhou("te8stru com número de linhas fora de 1 a 3");
        if (store.existeTabela("te8Emp") || store.existeTabela("te8Vinc") || store.existeTabela("te8Resp"))
            falhou("tabelas te8 mantidas após uma falha");
        break;
    }
    case kEstruturaCorreta:
    case kEstruturaRetificadora:
        if (store.existeTabela("te8stru"))
            falhou("te8stru após uma análise correta");
        if (contaLinhas(store, esquema.tabela("te8Emp")) != r.registros1 ||
            contaLinhas(store, esquema.tabela("te8Vinc")) != r.registros2 ||
            contaLinhas(store, esquema.tabela("te8Resp")) != 1)
            falhou("contagens diferentes das linhas carregadas");
        break;
    default: falhou("resultado inesperado");
    }
    if (!dialogos.mostrados.empty())
        falhou("diálogo mostrado");
    return 0;
}
