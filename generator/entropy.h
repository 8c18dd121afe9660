#pragma once

// How strong a request's passwords are, exactly: the generator's distribution is known, so nothing is estimated.

class PasswordPlan;

struct Entropy
{
    // The Shannon entropy of the passwords, in bits.
    double shannon = 0;
    // The min-entropy, in bits: -log2 of the likeliest password's probability, which is what the first guess of an
    // attacker who knows the settings faces.
    double minimum = 0;
    // False when two different sequences of pool characters can join into the same password (a combining mark on
    // its own among the special characters after a letter, halves of a flag). Both figures then count such passwords
    // apart and are upper bounds.
    bool exact = true;
};

// The entropy of the passwords the generator draws for plan, counted over the passwords themselves: lengths that
// give the same password are one password, and a character that stands twice in a pool is one character of twice
// the probability. The plan's bounds must lie in range.
Entropy passwordEntropy(const PasswordPlan &plan);
