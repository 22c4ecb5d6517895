package turretmerge.host;

import java.io.IOException;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.FileAlreadyExistsException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.StandardCopyOption;
import java.nio.file.StandardOpenOption;
import java.nio.file.attribute.PosixFilePermissions;
import java.security.GeneralSecurityException;
import java.security.KeyPairGenerator;
import java.security.PublicKey;
import java.util.Base64;
import javax.crypto.Cipher;

/**
 * The host's RSA key (2048 bits). With the system property
 * "turretmerge.host.rsaKeyFile" it is a PKCS#8 PEM file, loaded, or generated
 * and written owner-only on first use (a damaged file is moved aside to
 * "*.damaged" and replaced); without it the key lives in memory.
 */
public final class HostKey {
    public static final String FILE_PROPERTY = "turretmerge.host.rsaKeyFile";
    private static final int BITS = 2048;
    private static final int OAEP_OVERHEAD = 2 * 20 + 2;
    private static final String BEGIN = "-----BEGIN PRIVATE KEY-----";
    private static final String END = "-----END PRIVATE KEY-----";

    private static HostKey current;
    private static String currentFile;

    private final PublicKey publicKey;
    private final int blockBytes;

    private HostKey(RsaKeyNumbers key) {
        publicKey = new HostPublicKey(key.modulus, key.publicExponent);
        blockBytes = (key.modulus.bitLength() + 7) / 8;
    }

    /** The key for the current key file setting. */
    public static synchronized HostKey current() throws IOException, GeneralSecurityException {
        String file = System.getProperty(FILE_PROPERTY, "");
        if (current == null || !file.equals(currentFile)) {
            current = new HostKey(file.isEmpty() ? generate() : loadOrCreate(Paths.get(file)));
            currentFile = file;
        }
        return current;
    }

    /** A new key as PKCS#8 DER. */
    private static byte[] generateDer() throws GeneralSecurityException {
        KeyPairGenerator gen = KeyPairGenerator.getInstance("RSA");
        gen.initialize(BITS);
        return gen.generateKeyPair().getPrivate().getEncoded();
    }

    private static RsaKeyNumbers generate() throws GeneralSecurityException {
        return RsaKeyNumbers.fromPkcs8(generateDer());
    }

    private static RsaKeyNumbers loadOrCreate(Path file) throws IOException, GeneralSecurityException {
        if (file.getParent() != null) Files.createDirectories(file.getParent());
        for (int attempt = 0; attempt < 2; attempt++) {
            if (Files.exists(file)) {
                RsaKeyNumbers loaded = fromPem(new String(Files.readAllBytes(file), StandardCharsets.US_ASCII));
                if (loaded != null) return loaded;
                Path aside = Paths.get(file + ".damaged");
                HostCore.log("host key " + file + " is not a PEM private key, moved to " + aside);
                Files.move(file, aside, StandardCopyOption.REPLACE_EXISTING);
            }
            byte[] der = generateDer();
            try {
                Files.createFile(file, PosixFilePermissions.asFileAttribute(PosixFilePermissions.fromString("rw-------")));
            } catch (FileAlreadyExistsException raced) {
                continue;  // another writer made it first: load theirs
            }
            try (OutputStream out = Files.newOutputStream(file, StandardOpenOption.WRITE)) {
                out.write(toPem(der).getBytes(StandardCharsets.US_ASCII));
            }
            return RsaKeyNumbers.fromPkcs8(der);
        }
        throw new IOException("cannot set up host key " + file);
    }

    private static String toPem(byte[] der) {
        String body = Base64.getMimeEncoder(64, "\n".getBytes(StandardCharsets.US_ASCII)).encodeToString(der);
        return BEGIN + "\n" + body + "\n" + END + "\n";
    }

    private static RsaKeyNumbers fromPem(String pem) {
        int begin = pem.indexOf(BEGIN);
        int end = pem.indexOf(END);
        if (begin < 0 || end < begin) return null;
        try {
            return RsaKeyNumbers.fromPkcs8(Base64.getMimeDecoder().decode(pem.substring(begin + BEGIN.length(), end)));
        } catch (IllegalArgumentException e) {
            return null;
        }
    }

    /** RSA-OAEP (SHA-1, MGF1 SHA-1) block by block; the blocks are joined before base64. */
    public String encryptToBase64(String text) throws GeneralSecurityException {
        byte[] plain = text.getBytes(StandardCharsets.UTF_8);
        Cipher cipher = Cipher.getInstance("RSA/ECB/OAEPWithSHA-1AndMGF1Padding");
        cipher.init(Cipher.ENCRYPT_MODE, publicKey);
        int blockIn = blockBytes - OAEP_OVERHEAD;
        java.io.ByteArrayOutputStream out = new java.io.ByteArrayOutputStream();
        int pos = 0;
        do {
            int n = Math.min(blockIn, plain.length - pos);
            byte[] block = cipher.doFinal(plain, pos, n);
            out.write(block, 0, block.length);
            pos += n;
        } while (pos < plain.length);
        return Base64.getEncoder().encodeToString(out.toByteArray());
    }
}
