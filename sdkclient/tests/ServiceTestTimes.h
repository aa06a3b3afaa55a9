#pragma once
// How long the tests against the real service program may take: a whole test inside its own
// network namespace, and a client's connection to a service that has started.

constexpr int kNamespaceTimeMs = 110000;
constexpr int kConnectTimeMs = 30000;
