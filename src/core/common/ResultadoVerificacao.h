#pragma once

namespace orvela {

// What a consistency run found. The numbers are the ones the program has
// always shown and written (the command line's JSON and exit code use them):
// 2 for errors plus 1 for warnings, and 4 for a run the user stopped.
enum class ResultadoVerificacao {
    SemOcorrencias = 0,
    SoAvisos = 1,
    SoErros = 2,
    ErrosEAvisos = 3,
    Interrompida = 4,
};

constexpr ResultadoVerificacao resultadoVerificacao(bool erros, bool avisos)
{
    return static_cast<ResultadoVerificacao>((erros ? 2 : 0) + (avisos ? 1 : 0));
}
constexpr bool temErros(ResultadoVerificacao r)
{
    return r == ResultadoVerificacao::SoErros || r == ResultadoVerificacao::ErrosEAvisos;
}
constexpr bool temAvisos(ResultadoVerificacao r)
{
    return r == ResultadoVerificacao::SoAvisos || r == ResultadoVerificacao::ErrosEAvisos;
}
constexpr int numero(ResultadoVerificacao r)
{
    return static_cast<int>(r);
}

}  // namespace orvela
