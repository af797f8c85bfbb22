cmake_minimum_required(VERSION 3.25)

# Writes the manual page of orvela-cli from the tool's own --help at every
# level (subcommands and their subcommands) and the page template.
#   cmake -DCLI=... -DMODELO=... -DSAIDA=... -DVERSAO=... -P GeraManual.cmake

function(ajuda_de saida)
  execute_process(COMMAND ${CLI} ${ARGN} --help
    OUTPUT_VARIABLE texto ERROR_VARIABLE erros RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR texto STREQUAL "")
    message(FATAL_ERROR "orvela-cli ${ARGN} --help failed (${rc}): ${erros}")
  endif()
  # The usage line names the program as it was started.
  string(REPLACE "${CLI}" "orvela-cli" texto "${texto}")
  set(${saida} "${texto}" PARENT_SCOPE)
endfunction()

# Names listed under the subcommands header ("Subcommands:", "SUBCOMANDOS:"...).
function(subcomandos_de texto saida)
  string(REPLACE ";" "," texto "${texto}")
  string(REPLACE "\n" ";" linhas "${texto}")
  set(nomes)
  set(dentro OFF)
  foreach(linha IN LISTS linhas)
    if(linha MATCHES "^[^ ].*:$")
      string(TOLOWER "${linha}" cab)
      if(cab MATCHES "sub.*com")
        set(dentro ON)
      else()
        set(dentro OFF)
      endif()
    elseif(dentro AND linha MATCHES "^  ([a-z][a-z0-9_-]*)( |$)")
      list(APPEND nomes ${CMAKE_MATCH_1})
    endif()
  endforeach()
  set(${saida} ${nomes} PARENT_SCOPE)
endfunction()

# Help text as a verbatim roff block.
function(bloco_roff texto saida)
  string(REPLACE "\\" "\\e" texto "${texto}")
  string(REPLACE "-" "\\-" texto "${texto}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" texto "${texto}")
  string(REGEX REPLACE "\n+$" "" texto "${texto}")
  set(${saida} ".PP\n.nf\n${texto}\n.fi\n" PARENT_SCOPE)
endfunction()

ajuda_de(geral)
# First line: "orvela-cli: what it is".
string(REGEX MATCH "^[^\n]*" primeira "${geral}")
string(REGEX REPLACE "^[^:]*: *" "" resumo "${primeira}")
string(REPLACE "-" "\\-" resumo "${resumo}")

bloco_roff("${geral}" ajuda)
set(ajuda ".SH OPÇÕES\n${ajuda}.SH SUBCOMANDOS\n")
subcomandos_de("${geral}" subs)
if(NOT subs)
  message(FATAL_ERROR "no subcommand found in orvela-cli --help")
endif()
foreach(sub IN LISTS subs)
  ajuda_de(texto ${sub})
  bloco_roff("${texto}" bloco)
  string(APPEND ajuda ".SS ${sub}\n${bloco}")
  subcomandos_de("${texto}" filhos)
  foreach(filho IN LISTS filhos)
    ajuda_de(texto ${sub} ${filho})
    bloco_roff("${texto}" bloco)
    string(APPEND ajuda ".SS \"${sub} ${filho}\"\n${bloco}")
  endforeach()
endforeach()
string(REGEX REPLACE "\n$" "" ajuda "${ajuda}")

file(READ ${MODELO} pagina)
string(REPLACE "@VERSAO@" "${VERSAO}" pagina "${pagina}")
string(REPLACE "@RESUMO@" "${resumo}" pagina "${pagina}")
string(REPLACE "@AJUDA@" "${ajuda}" pagina "${pagina}")
file(WRITE ${SAIDA} "${pagina}")
