#pragma once
// orvela-cli speaks Portuguese in its help and in its refusals of a command
// line, CLI11's own words included.
#include <CLI/CLI.hpp>

#include <string>

namespace orvela::cli {

// Before the subcommands are added: Portuguese labels and help flag, inherited
// by every subcommand.
void preparaAjuda(CLI::App& app);
// After they are added: the groups of every option and subcommand.
void concluiAjuda(CLI::App& app);

// What was wrong with the command line, in Portuguese.
std::string traduzErroUso(const CLI::ParseError& e);

}  // namespace orvela::cli
