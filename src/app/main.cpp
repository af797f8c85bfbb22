/*
 * Creates the application and returns executaPrograma's result as the process exit code.
 */
#include "app/AplicacaoOrvela.h"
#include "app/ExecucaoPrograma.h"

int main(int argc, char** argv)
{
    orvela::AplicacaoOrvela app(argc, argv);
    return orvela::executaPrograma(app);
}
