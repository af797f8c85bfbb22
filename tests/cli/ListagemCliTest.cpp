#include <gtest/gtest.h>

#include "cli/RodaCli.h"
#include "support/PastaTemporaria.h"

using namespace orvela;

namespace {

// Values that hold control characters (a store written before they were
// refused) are listed escaped, never sent raw to the terminal.
TEST(ListagemCli, CaracteresDeControleSaemEscapados)
{
    teste::PastaTemporaria pasta;
    {
        Store store(pasta.programa());
        teste::declaracaoLimpa(store, 1, 2);
        store.db().exec("UPDATE BD8Vinc SET NoEmpregado = 'ANA' || char(27) || '[2J' WHERE rowid = 1;"
                        "UPDATE BD8Resp SET NoResponsavelArquivo = 'RESP' || char(9) || 'X'");
    }
    const struct {
        const char* comando;
        const char* escapado;
    } casos[] = {
        {"verificar", "ANA\\x1B[2J"},
        {"responsavel mostrar", "NoResponsavelArquivo: RESP\\tX"},
    };
    for (const auto& c : casos) {
        auto r = teste::rodaCli(pasta.caminho(), c.comando);
        EXPECT_NE(r.out.find(c.escapado), std::string::npos) << c.comando << ":\n" << r.out;
        EXPECT_EQ(r.out.find('\x1b'), std::string::npos) << c.comando;
        EXPECT_EQ(r.out.find('\t'), std::string::npos) << c.comando;
    }
}

}  // namespace
