#pragma once
// Locales a test needs, built from the system's locale sources (package "locales") into the
// sandbox, so that the test runs on a machine where the locale was never generated.

#include <string>

namespace zbtest {

// Builds the category `category` ("LC_NUMERIC") of the locale `name` ("de_DE.UTF-8":
// language_TERRITORY.charmap) into the sandbox's "locale" folder and points LOCPATH there, where
// setlocale(category, name) then finds it; the other categories stay those of "C". Only the one
// category is built because localedef is slow. Empty on success, else why it failed.
std::string BuildSandboxLocale(const std::string& name, const std::string& category);

}  // namespace zbtest
