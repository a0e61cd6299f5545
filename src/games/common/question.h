#pragma once

#include <QList>
#include <QString>

// One question of a game: the two factors as shown and their product.
struct Question {
    QString facteur1; // the table
    QString facteur2; // the multiplier, "1" to "10"
    int produit = 0;
    bool operator==(const Question&) const = default;
};
