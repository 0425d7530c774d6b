#pragma once

// The pictures of a stored Lastgang.
enum class LastgangPicture { Tagesverlauf, Jahresbild, Grundlast };
