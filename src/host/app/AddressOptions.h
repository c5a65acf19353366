// The command line of the browser build, given in the page's address: the query
// `?scene=Level2&autoplay&seed=5` stands for `--scene Level2 --autoplay --seed 5`.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace host {

/// The arguments (without a program name) that an address's query stands for, in order.
/// `name` gives "--name", `name=value` gives "--name" and "value" (`name=` an empty value).
/// Names and values are percent-decoded, and `+` is a space as in a submitted form. The
/// leading `?` is optional and a `#fragment` ends the query. Returns false, with the reason
/// in `error`, for what no command line could hold: an empty name, a name that is not
/// letters, digits and dashes, or a NUL (encoded or not).
bool AddressArguments(std::string_view query, std::vector<std::string>& arguments, std::string& error);

}  // namespace host
