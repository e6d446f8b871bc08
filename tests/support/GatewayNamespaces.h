#pragma once

#include <string>

namespace loopback
{

// The deployment's namespaces, as the library was built with them.
struct GatewayNamespaces
{
    std::string service;
    std::string dataContractBase;

    std::string area(std::string const& path) const { return dataContractBase + "/" + path; }
};

GatewayNamespaces buildNamespaces();

} // namespace loopback
